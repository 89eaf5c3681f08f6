#include "ui/daily_road_button.h"

#include "core/daily_road.h"
#include "core/event_manager.h"
#include "platform/scene/world.h"
#include "platform/text/icons.h"
#include "platform/ui/button.h"
#include "platform/ui/label.h"
#include "scoring/daily_best_scores.h"

// Read each time the screen shows: the day may have turned, or a run have set its best.
void DailyRoadButton::OnEnable() {
  SimpleButton::OnEnable();
  if (button) button->OnClick.Subscribe(this, &DailyRoadButton::OnClick);
  if (!dayText) return;
  const std::string today = DailyRoad::Today();
  const DailyBestScores* bests = GetWorld().FindAppState<DailyBestScores>();
  dayText->SetText(DayLine(today, bests ? bests->BestOn(today) : std::nullopt));
}

void DailyRoadButton::OnDisable() {
  SimpleButton::OnDisable();
  if (button) button->OnClick.Unsubscribe(this, &DailyRoadButton::OnClick);
}

std::string DailyRoadButton::DayLine(const std::string& date, std::optional<int> best) {
  // The trophy, as beside the best score: a text face draws a symbol it lacks from the icons.
  return best ? date + "   " + Engine::Icons::Trophy + " " + std::to_string(*best) : date;
}

// The road is the day's as the press lands, not as the screen was shown: past midnight a player
// races the new day's road.
void DailyRoadButton::OnClick() {
  if (!hub) return;
  DailyRoad::ChooseForNextRun(DailyRoad::Today());
  hub->OnSessionStart();
}
