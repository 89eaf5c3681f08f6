#pragma once

#include <string>
#include <string_view>

#include "platform/ads/ads_listener.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "services/ads/ads_types.h"

class EventManager;
namespace EventArgs {
class SessionEndedArgs;
}
namespace Quests {
class Quest;
}

// Reports play to the product-analytics service: the app's start, each finished run, every ad
// watched, purchases and claimed quests. Created with the first scene and kept for the whole app;
// its settings (keys, logging, sendData) come from the analytics file.
class AmplitudeManager : public Engine::Component,
                         public Engine::SingleInstance<AmplitudeManager>,
                         private Engine::AdsListener {
 public:
  // The "ad_type" of each kind.
  static std::string_view AdTypeName(AdsTypes type);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnApplicationStarted();
  void OnSessionEnded(const EventArgs::SessionEndedArgs& args);
  void OnSkinPurchased(const std::string& name, int price);
  void OnQuestClaim(Quests::Quest& quest);
  void OnWatchAdvertisement(std::string_view placementId, Engine::AdResult showResult);

  void OnAdReady(std::string_view) override {}
  void OnAdError(std::string_view) override {}
  void OnAdStarted(std::string_view) override {}
  void OnAdFinished(std::string_view placement, Engine::AdResult result) override {
    OnWatchAdvertisement(placement, result);
  }

  std::string TestInitKey;
  std::string ReleaseInitKey;
  bool logging = false;
  bool sendData = true;
  Engine::Ref<EventManager> hub;
};
