#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/ref.h"

namespace Engine {
class Label;
}

// A note between runs that says what just happened ("LINK COPIED") or what could not be done, on
// a pill of its own, and goes by itself after a few seconds. A second note replaces the first.
// It sits on an element that stays shown, so that it can take the app's note as the scene starts;
// only the pill comes and goes.
class BriefNotice : public Engine::Component {
 public:
  // A note for the first screen, left by whatever the app did before the scene was made (a
  // replay link it could not play): app state, taken by the notice of the scene that starts.
  struct AtStart {
    std::string title;
    std::string detail;
  };

  // Authored with the notice.
  Engine::ObjectHandle pill;
  Engine::Ref<Engine::Label> title;
  Engine::Ref<Engine::Label> detail;
  float showSeconds = 2.5f;
  // Takes the note the app left, if any.
  bool showsNoteAtStart = false;

  // The detail line is left out when empty.
  void Show(const std::string& titleText, const std::string& detailText = {}, float seconds = 0);
  // What the pill says while it is shown; empty when it is not.
  std::string Shown() const;

  void Start() override;
  void Update(float dt) override;

 private:
  float left = 0;
};
