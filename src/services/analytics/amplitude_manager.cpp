/*
 * Reports play to the product analytics client. Awake loads the settings, subscribes to the hub
 * and the ads service, then starts the client; after that each handler turns one game event into
 * one named analytics event. The figures come partly from the event's own arguments and partly
 * from the score, coins and game managers, read at the moment of the call. The manager survives
 * scene reloads, so its subscriptions are made once and last until the world goes.
 */
#include "services/analytics/amplitude_manager.h"

#include <cstdint>

#include "core/event_args.h"
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "platform/ads/ads_system.h"
#include "platform/analytics/product_analytics_client.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "quests/quest.h"
#include "scoring/coins_manager.h"
#include "scoring/score_manager.h"
#include "services/analytics/analytics_settings.h"

namespace {

// The score manager belongs to the scene while this one outlives it, so there may be none to ask;
// the report then carries 0.
int BestScore() {
  const ScoreManager* score = ScoreManager::Instance();
  return score ? score->BestScore() : 0;
}

int SessionScore() {
  const ScoreManager* score = ScoreManager::Instance();
  return score ? score->CurrentScoreWholeSession() : 0;
}

}  // namespace

// These lower-case names are separate from the ones Name() gives in ads_types.h, so a change to
// one does not reach the other. A value outside the enum falls through to the last return.
std::string_view AmplitudeManager::AdTypeName(AdsTypes type) {
  switch (type) {
    case AdsTypes::X2: return "x2";
    case AdsTypes::Ad5: return "ad5";
    case AdsTypes::Revive: return "revive";
  }
  return "unknown_type";
}

void AmplitudeManager::Awake() {
  // The copy that a scene reload brings stops here; if it subscribed too, each event would be
  // reported twice.
  if (!ClaimInstance()) return;
  Object().MarkSurvivesReload();
  // Without a settings state the keys and both switches keep the values they already have.
  if (const auto* settings = GetWorld().FindAppState<Services::AnalyticsSettings>()) {
    TestInitKey = settings->productAnalytics.developmentKey;
    ReleaseInitKey = settings->productAnalytics.releaseKey;
    logging = settings->logging;
    sendData = settings->sendData;
  }
  hub = EventManager::Instance();
  if (hub) {
    hub->ApplicationStarted.Subscribe(this, &AmplitudeManager::OnApplicationStarted);
    hub->SessionEnded.Subscribe(this, &AmplitudeManager::OnSessionEnded);
    hub->SkinPurchased.Subscribe(this, &AmplitudeManager::OnSkinPurchased);
    hub->QuestClaim.Subscribe(this, &AmplitudeManager::OnQuestClaim);
  } else {
    Engine::Log::Error("AmplitudeManager found no EventManager: play is not reported");
  }
  // Outside the hub check, so the manager still listens to the ads service when there is no
  // EventManager.
  GetWorld().System<Engine::AdsSystem>().Service().AddListener(*this);

  auto& client = Engine::ProductAnalyticsClient::Instance(GetWorld());
  // Logging is switched on before Initialize, so the setting is already in place when the client
  // starts.
  if (logging) client.SetLogging(true);
  // The kind of build picks the key, which keeps development play apart from release play when the
  // two keys differ. With sendData off Initialize is not called, but the handlers stay subscribed
  // and still call LogEvent.
  if (sendData)
    client.Initialize(Engine::IsDevelopmentBuild() ? TestInitKey : ReleaseInitKey);
  else
    Engine::Log::Warning(std::string("Analytics data sending is switched off: sendData = ") + (sendData ? "true" : "false"));
}

// The manager lives as long as the app; this runs when the world itself goes, and the ads service
// and the hub must not keep calling it then.
void AmplitudeManager::OnDestroy() {
  // A copy that lost the claim never subscribed, so it has nothing to undo.
  if (!IsInstance()) return;
  GetWorld().System<Engine::AdsSystem>().Service().RemoveListener(*this);
  if (!hub) return;
  hub->ApplicationStarted.Unsubscribe(this, &AmplitudeManager::OnApplicationStarted);
  hub->SessionEnded.Unsubscribe(this, &AmplitudeManager::OnSessionEnded);
  hub->SkinPurchased.Unsubscribe(this, &AmplitudeManager::OnSkinPurchased);
  hub->QuestClaim.Unsubscribe(this, &AmplitudeManager::OnQuestClaim);
}

void AmplitudeManager::OnApplicationStarted() {
  auto& client = Engine::ProductAnalyticsClient::Instance(GetWorld());
  client.LogEvent("StartSessionParams", Engine::AnalyticsProperties()
                                            .Add("session_id", client.SessionId())
                                            .Add("best_scores", BestScore())
                                            .Add("coins_balance", CoinsManager::TotalCoins())
                                            .Add("total_tries", GameManager::LastStartedTryNumber()));
}

// Score and taps come from the event's arguments, while the best score and the coin balance are
// read live. coins_get repeats the score because ScoreManager passes the run's whole score to
// AddCoins; a later double-coins payout is not part of this event.
void AmplitudeManager::OnSessionEnded(const EventArgs::SessionEndedArgs& args) {
  auto& client = Engine::ProductAnalyticsClient::Instance(GetWorld());
  client.LogEvent("TryResult", Engine::AnalyticsProperties()
                                   .Add("try_number", GameManager::LastStartedTryNumber())
                                   .Add("scores_get ", args.Score())
                                   .Add("coins_get", args.Score())
                                   .Add("session_id", client.SessionId())
                                   .Add("best_scores", BestScore())
                                   .Add("coins_balance", CoinsManager::TotalCoins())
                                   .Add("perfect_taps", args.GreenTaps())
                                   .Add("total_taps", args.TotalTaps()));
}

void AmplitudeManager::OnWatchAdvertisement(std::string_view placementId, Engine::AdResult showResult) {
  // Throws on an unknown placement, and the switch below throws on an unknown result. Both checks
  // come before LogEvent, so a bad value sends no event at all.
  const AdsTypes type = GetAdsTypeByPlacementId(placementId);
  std::int32_t success = 0;
  switch (showResult) {
    case Engine::AdResult::Finished: success = 1; break;
    case Engine::AdResult::Failed:
    case Engine::AdResult::Skipped: success = 0; break;
    default: throw Quests::ArgumentOutOfRange("showResult", static_cast<std::int64_t>(showResult));
  }
  auto& client = Engine::ProductAnalyticsClient::Instance(GetWorld());
  // Only the X2 ad pays out the run's score, so the other kinds report current_scores as 0. A
  // finished X2 ad at a score of 12 sends "x2", 12 and a success of 1; a skipped revive ad sends
  // "revive", 0 and 0.
  client.LogEvent("WatchAdvertisement", Engine::AnalyticsProperties()
                                            .Add("ad_type", AdTypeName(type))
                                            .Add("session_id", client.SessionId())
                                            .Add("current_scores", type == AdsTypes::X2 ? SessionScore() : 0)
                                            .Add("success ", success)
                                            .Add("best_scores", BestScore())
                                            .Add("coins_balance", CoinsManager::TotalCoins())
                                            .Add("total_tries", GameManager::LastStartedTryNumber()));
}

// Name and price are passed on as the event gives them; the balance is whatever CoinsManager holds
// when the handler runs.
void AmplitudeManager::OnSkinPurchased(const std::string& name, int price) {
  auto& client = Engine::ProductAnalyticsClient::Instance(GetWorld());
  client.LogEvent("InternalPayment", Engine::AnalyticsProperties()
                                         .Add("session_id", client.SessionId())
                                         .Add("product", name)
                                         .Add("price", price)
                                         .Add("coins_balance", CoinsManager::TotalCoins())
                                         .Add("total_tries", GameManager::LastStartedTryNumber()));
}

// Sent when the quest is claimed, despite the event's name, so a quest that is completed but not
// claimed is not reported from here. The quest arrives by reference and is only read.
void AmplitudeManager::OnQuestClaim(Quests::Quest& quest) {
  auto& client = Engine::ProductAnalyticsClient::Instance(GetWorld());
  client.LogEvent("QuestComplete", Engine::AnalyticsProperties()
                                       .Add("session_id", client.SessionId())
                                       .Add("completion_attempts", quest.CompletionAttempts())
                                       .Add("quest_type", quest.QuestType())
                                       .Add("cycle", quest.Cycle()));
}
