/*
 * Turns each tap event from the runner into points, streaks and popups. OnPlayerTurn picks the
 * perfect or imperfect path by tap type; both paths update the streaks, then add points, then
 * compare the new total with the stored best. Counters held in road start over at a revive, while
 * the totals and max streaks beside it last as long as the manager. The score becomes coins at the
 * session's end, and again when the double-coins ad finishes. Awake makes the subscriptions and
 * OnDestroy undoes them.
 */
#include "scoring/score_manager.h"

#include <algorithm>
#include <string>

#include "core/event_args.h"
#include "core/event_manager.h"
#include "core/player.h"
#include "core/player_turn_args.h"
#include "platform/ads/ads_system.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/storage/settings_store.h"
#include "core/app_settings.h"
#include "scoring/coins_manager.h"
#include "scoring/hypermode.h"
#include "scoring/score_display.h"
#include "scoring/score_popup.h"

namespace {

using EventArgs::Detail::WrappingSum;

// Counters step through WrappingSum rather than ++, because overflowing a signed int is undefined
// behaviour in C++.
int Increment(int counter) { return WrappingSum(counter, 1); }

// Null for an empty list, which the caller takes as no text to show. The result points into the
// given vector, so it must be used before that vector changes.
const std::string* PickText(const std::vector<std::string>& texts) {
  if (texts.empty()) return nullptr;
  return &texts[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(texts.size())))];
}

}  // namespace

// --- lifecycle -----------------------------------------------------------------------------

void ScoreManager::Awake() {
  // A manager that loses the claim must stop here, or each tap would be scored twice.
  if (!ClaimInstance()) return;
  Engine::Provided<RunScore>::Provide(*this, *this);
  if (const Engine::SettingsStore* store = AppSettings::Store()) bestScore = store->GetInt(BestScorePref, 0);
  // These two come before the hub check, so taps still score and the ad still pays out without an
  // EventManager. The payout at session end, the dangeroad flag and the revive reset do need the
  // hub.
  Player::PlayerTurn.Subscribe(this, &ScoreManager::OnPlayerTurn);
  GetWorld().System<Engine::AdsSystem>().Service().AddListener(*this);
  hub = EventManager::Instance();
  if (!hub) {
    Engine::Log::Error("ScoreManager found no EventManager: the score is not paid out");
    return;
  }
  hub->SessionEnd.Subscribe(this, &ScoreManager::AddCurrentScoreToCoins);
  hub->DangeroadCreated.Subscribe(this, &ScoreManager::OnDangeroadCreated);
  hub->Revive.Subscribe(this, &ScoreManager::OnRevive);
}

// The runner's event and the ads service outlive every scene, so the handler and the listener
// must go with the manager.
void ScoreManager::OnDestroy() {
  Player::PlayerTurn.Unsubscribe(this, &ScoreManager::OnPlayerTurn);
  GetWorld().System<Engine::AdsSystem>().Service().RemoveListener(*this);
  if (!hub) return;
  hub->SessionEnd.Unsubscribe(this, &ScoreManager::AddCurrentScoreToCoins);
  hub->DangeroadCreated.Unsubscribe(this, &ScoreManager::OnDangeroadCreated);
  hub->Revive.Unsubscribe(this, &ScoreManager::OnRevive);
  hub.Reset();
}

// Copies the numbers out by value, so a later tap or revive does not alter a tally already taken.
// The designated initializers must follow the order of RunTally's fields.
RunTally ScoreManager::Tally() const {
  return {
      .currentRoadScore = road.currentRoadScore,
      .greenTapsCurrentRoad = road.greenTapsCurrentRoad,
      .yellowTapsCurrentRoad = road.yellowTapsCurrentRoad,
      .redTapsCurrentRoad = road.redTapsCurrentRoad,
      .trafficLightCountCurrentRoad = TrafficLightsCounter.Counted(),
      .isDangeroad = road.isDangeroad,
      .dangeroadTapsCurrentSession = road.dangeroadTapsCurrentSession,
      .dangeroadTapStreak = road.dangeroadTapStreak,
      .hypermodeTapsCurrentRoad = road.hypermodeTapsCurrentRoad,
      .currentScoreWholeSession = currentScoreWholeSession,
      .greenTapsWholeSession = greenTapsWholeSession,
      .imperfectTapsWholeSession = imperfectTapsWholeSession,
      .greenTapsMaxStreak = greenTapsMaxStreak,
      .imperfectTapMaxStreak = imperfectTapMaxStreak,
      .hypermodeTapMaxStreak = hypermodeTapMaxStreak,
      .isBestScoreBeaten = isBestScoreBeaten,
  };
}

// --- scoring -------------------------------------------------------------------------------

void ScoreManager::OnPlayerTurn(const PlayerTurnArgs& args) {
  // The popups stand where the runner is as the turn is heard.
  const Player* runner = Player::Instance();
  const Engine::Vec3 at = runner ? runner->GetTransform().Position() : args.PlayerPos();
  switch (args.TapType()) {
    case TapType::Red:
      ScoreImperfectTap(at, args.IsOnRightCorner());
      road.redTapsCurrentRoad = Increment(road.redTapsCurrentRoad);
      break;
    case TapType::Yellow:
      ScoreImperfectTap(at, args.IsOnRightCorner());
      road.yellowTapsCurrentRoad = Increment(road.yellowTapsCurrentRoad);
      break;
    case TapType::Green:
      ScorePerfectTap(at, args.IsOnRightCorner());
      road.greenTapsCurrentRoad = Increment(road.greenTapsCurrentRoad);
      break;
    // The starting tap earns nothing, yet it still reaches the traffic light counter below.
    case TapType::Initial: break;
    default:
      Engine::Log::Error("ScoreManager cannot score a tap of type " +
                         std::to_string(static_cast<int>(args.TapType())));
      // Leaves before the traffic light counter, so an unknown type does not disturb a sequence.
      return;
  }
  TrafficLightsCounter.OnTapScore(args.TapType());
}

// Red and yellow earn the same flat pointsForTap. Either one ends the green and hypermode streaks
// and lowers the hypermode flag, so the next green starts again from a streak of 1.
void ScoreManager::ScoreImperfectTap(Engine::Vec3 at, bool isRight) {
  imperfectTapsWholeSession = Increment(imperfectTapsWholeSession);
  road.greenTapStreakCapped = 0;
  road.greenTapsCurrentStreak = 0;
  road.imperfectTapCurrentStreak = Increment(road.imperfectTapCurrentStreak);
  if (Hypermode* hypermode = Hypermode::Instance()) hypermode->SetIsEnoughStreak(false);
  road.hypermodeTapCurrentStreak = 0;
  imperfectTapMaxStreak = std::max(imperfectTapMaxStreak, road.imperfectTapCurrentStreak);
  CountDangeroadTap();
  AddPoints(rules.pointsForTap);
  TryUpdateBestScore();
  ScorePopup::Create(at + rules.popupOffset, isRight, rules.normalTapPopupText);
}

void ScoreManager::ScorePerfectTap(Engine::Vec3 at, bool isRight) {
  greenTapsWholeSession = Increment(greenTapsWholeSession);
  // Two counters run side by side: the capped one sets the points and popup text, the uncapped one
  // feeds the max streak and the hypermode test. At a cap of 5, a seventh green in a row leaves
  // them at 5 and 7.
  road.greenTapStreakCapped = Increment(road.greenTapStreakCapped);
  road.greenTapsCurrentStreak = Increment(road.greenTapsCurrentStreak);
  road.imperfectTapCurrentStreak = 0;
  greenTapsMaxStreak = std::max(greenTapsMaxStreak, road.greenTapsCurrentStreak);

  // Read before this tap may raise the flag: the tap that raises it is not a hypermode tap.
  Hypermode* hypermode = Hypermode::Instance();
  if (hypermode && hypermode->IsEnoughStreak()) {
    road.hypermodeTapsCurrentRoad = Increment(road.hypermodeTapsCurrentRoad);
    road.hypermodeTapCurrentStreak = Increment(road.hypermodeTapCurrentStreak);
    hypermodeTapMaxStreak = std::max(hypermodeTapMaxStreak, road.hypermodeTapCurrentStreak);
  }
  // The uncapped streak meets this value once per streak. At a cap of 5 the fourth green raises
  // the flag, and the fifth is the first to count as a hypermode tap. The cap must be at least 2,
  // since the streak is already 1 or more here.
  if (hypermode && road.greenTapsCurrentStreak == rules.greatStreakCap - 1) hypermode->SetIsEnoughStreak(true);

  road.greenTapStreakCapped = std::min(road.greenTapStreakCapped, rules.greatStreakCap);
  CountDangeroadTap();
  // With the default rules the first green gives 1 + 1 * 1 = 2 points and the popup "1X2"; the
  // fifth gives 1 + 5 * 1 = 6 and "1X6", and later greens stay there.
  AddPoints(rules.pointsForTap + road.greenTapStreakCapped * rules.extraPointsForGreatTap);
  TryUpdateBestScore();

  ScorePopup::Create(at + rules.popupOffset, isRight,
                     GreatTapPopupPrefix + std::to_string(road.greenTapStreakCapped + 1));
  const std::string* praise = nullptr;
  if (road.greenTapStreakCapped == rules.greatStreakCap)
    praise = PickText(rules.maxStreakGreatTapPopupTexts);
  else if (road.greenTapStreakCapped >= 1)
    praise = PickText(rules.extraGreatTapPopupTexts);
  if (praise) ScorePopup::Create(at + rules.secondPopupOffset, isRight, *praise);
}

void ScoreManager::SetCurrentScoreWholeSession(int value) {
  currentScoreWholeSession = value;
  if (ScoreDisplay* display = ScoreDisplay::Instance()) display->SetScore(value);
}

// Both scores take the same points; they part only at a revive, which clears the road's score and
// keeps the session's.
void ScoreManager::AddPoints(int points) {
  SetCurrentScoreWholeSession(WrappingSum(currentScoreWholeSession, points));
  road.currentRoadScore = WrappingSum(road.currentRoadScore, points);
}

// Perfect and imperfect taps both count here, but neither counter moves until the road has become
// a dangeroad.
void ScoreManager::CountDangeroadTap() {
  if (!road.isDangeroad) return;
  road.dangeroadTapsCurrentSession = Increment(road.dangeroadTapsCurrentSession);
  road.dangeroadTapStreak = Increment(road.dangeroadTapStreak);
}

// Written at every raise, so a best score survives the app dying mid-run.
void ScoreManager::TryUpdateBestScore() {
  // Equalling the record is not beating it: with a best of 10, a total of 10 returns here and 11
  // is stored.
  if (currentScoreWholeSession <= bestScore) return;
  isBestScoreBeaten = true;
  bestScore = currentScoreWholeSession;
  if (Engine::SettingsStore* store = AppSettings::Store()) store->SetInt(BestScorePref, bestScore);
}

// The running score stays, so the next tap that leaves it above 0 sets and stores a best score
// again.
void ScoreManager::ResetBestScoreCheat() {
  bestScore = 0;
  if (Engine::SettingsStore* store = AppSettings::Store()) store->SetInt(BestScorePref, 0);
}

// --- the session's events ------------------------------------------------------------------

void ScoreManager::AddCurrentScoreToCoins() { CoinsManager::AddCoins(currentScoreWholeSession); }

// The score is read when the ad ends, which works because nothing in this class zeroes it after
// the session.
void ScoreManager::OnAdFinished(std::string_view placement, Engine::AdResult result) {
  if (placement == RewardedVideoPlacementId && result == Engine::AdResult::Finished) AddCurrentScoreToCoins();
}

// It stays a dangeroad until a revive restores the uncut road.
void ScoreManager::OnDangeroadCreated() { road.isDangeroad = true; }

// Clears the streaks and the dangeroad flag along with the road's counts. The traffic light
// counter lives outside road, so it needs its own reset.
void ScoreManager::OnRevive() {
  road = {};
  TrafficLightsCounter.Reset();
}
