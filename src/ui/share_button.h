#pragma once

#include <string>

#include "platform/scene/ref.h"
#include "ui/simple_button.h"

class BriefNotice;

// SHARE on the post-game screen: copies a link to the web page that plays the run that just
// ended, and says on the screen whether the link was copied. A browser says so a little later,
// so the control looks for the answer on the frames after the tap.
class ShareButton : public SimpleButton {
 public:
  static constexpr const char* CopiedText = "LINK COPIED";
  static constexpr const char* CopiedDetail = "Send it to a friend to race this run";
  static constexpr const char* NotCopiedText = "COULD NOT COPY THE LINK";
  static constexpr const char* NothingText = "NOTHING TO SHARE YET";

  // Authored with the screen: where the link points when the game is not in a web page.
  std::string pageAddress;
  Engine::Ref<BriefNotice> notice;

  void Awake() override;
  void OnDisable() override;
  void Update(float dt) override;

 private:
  void OnClick();
  void TellOutcome();
  void Tell(const std::string& title, const std::string& detail = {});

  bool waiting = false;  // for the clipboard's answer
};
