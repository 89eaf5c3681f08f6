#pragma once

#include "platform/events/event.h"
#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_handle.h"

// A small dialog over the game that reports the player's choice. Whoever opens one puts what a
// confirmation does into Result; closing with a true result runs it, and closing either way
// forgets it, so one popup never confirms the same thing twice.
class Popup : public Engine::Component {
 public:
  // Seconds of the appear animation, and the scale it starts from relative to the authored one.
  static constexpr float AppearSeconds = 0.3f;
  static constexpr float AppearFromScale = 0.5f;

  Engine::Event<> Result;

  // Closes the popup: runs Result when the player confirmed, then clears it and hides.
  void OnResult(bool result);

  void Awake() override;
  void OnDestroy() override;

 protected:
  // Hides the popup's object. The quest popups also lift the dimming.
  virtual void Hide();
  // Scales the popup up from half its authored size, eased by the screen flow's curve. The dialogs
  // play it each time they are shown.
  void PlayAppearAnimation();

 private:
  Engine::Vec3 authoredScale{1, 1, 1};
  Engine::TweenHandle appear;
};
