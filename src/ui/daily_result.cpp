/*
 * Sets up the card from the DailyScoreKeeper each time the screen is enabled, with a short routine
 * to bring in the badge late.
 */
#include "ui/daily_result.h"

#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "scoring/daily_score_keeper.h"

void DailyResult::OnEnable() {
  const DailyScoreKeeper* keeper = DailyScoreKeeper::Instance();
  // A keeper with an empty date counts as an ordinary run, just like no keeper.
  const bool daily = keeper && !keeper->Date().empty();
  if (title) title->SetText(daily ? TitlePrefix + keeper->Date() : ordinaryTitle);
  // Hidden before the early return, so a badge from an earlier showing never stays on.
  if (Engine::SceneObject* badge = newBest.Get()) badge->SetActive(false);
  Engine::SceneObject* shownTab = tab.Get();
  if (shownTab) shownTab->SetActive(daily);
  if (Engine::SceneObject* shadow = tabShadow.Get()) shadow->SetActive(daily);
  if (!daily) return;
  // A date with no best yet reads 0.
  if (bestText) bestText->SetText(BestPrefix + std::to_string(keeper->BestOnDate().value_or(0)));
  if (tabFace) tabFace->SetColor(keeper->IsNewBest() ? newBestColour : plainColour);
  if (keeper->IsNewBest()) StartRoutine(ShowNewBest(), ShowNewBestRoutine);
}

Engine::Routine DailyResult::ShowNewBest() {
  co_await Engine::Seconds(newBestDelay);
  if (Engine::SceneObject* badge = newBest.Get()) badge->SetActive(true);
}
