#pragma once

#include <optional>
#include <string>

#include "platform/scene/ref.h"
#include "ui/simple_button.h"

namespace Engine {
class Label;
}

// The start screen's offer of the day's road: it shows today's date and the player's best on it,
// and a press starts a run on that road at once, as play starts an ordinary one. The choice holds
// for that run only: the next play is on an ordinary road again.
class DailyRoadButton : public SimpleButton {
 public:
  // Authored with the control: "2026-12-24", and the trophy with the day's best once it has one.
  Engine::Ref<Engine::Label> dayText;

  void OnEnable() override;
  void OnDisable() override;

  // What the day's line reads.
  static std::string DayLine(const std::string& date, std::optional<int> best);

 private:
  void OnClick();
};
