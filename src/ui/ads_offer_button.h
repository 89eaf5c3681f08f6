#pragma once

#include <string_view>

#include "platform/ads/ads_listener.h"
#include "platform/math/vec3.h"
#include "platform/routines/routine.h"
#include "platform/routines/routine_handle.h"
#include "platform/scene/ref.h"
#include "services/ads/ads_types.h"
#include "ui/simple_button.h"

namespace Engine {
class Image;
}

// A control that offers a rewarded ad of one kind. It starts enabled without asking the service;
// a tap that finds the ad not ready greys it out, opens the no-internet popup and waits, polling,
// until the double-coins placement is ready, which both offers wait for. The tap itself is not
// repeated. Only the ad-finished notice of its own placement reaches the offer.
class AdsOfferButton : public SimpleButton, private Engine::AdsListener {
 public:
  static constexpr const char* LoadAdsAndEnableButtonRoutine = "LoadAdsAndEnableButton";
  static constexpr float ReadinessPollSeconds = 0.5f;
  // A disabled offer keeps this much of its authored colour's brightness.
  static constexpr float DisabledShade = 0.4f;

  bool IsDisabled() const { return isDisabled; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  virtual void Enable();
  virtual void Disable();

 protected:
  explicit AdsOfferButton(AdsTypes adsType) : adsType(adsType) {}

  void TryShowAds();
  virtual void OnOwnAdFinished(Engine::AdResult result) = 0;

  // The control's own image, the one that greys out.
  Engine::Ref<Engine::Image> image;

 private:
  Engine::Routine LoadAdsAndEnableButton();
  void StartReadinessWait();

  void OnAdReady(std::string_view /*placement*/) override {}
  void OnAdError(std::string_view /*message*/) override {}
  void OnAdStarted(std::string_view /*placement*/) override {}
  void OnAdFinished(std::string_view placement, Engine::AdResult result) override;

  AdsTypes adsType;
  Engine::Color authoredColor;
  Engine::RoutineHandle loadAdsAndEnableButtonRoutine;
  bool isDisabled = false;
  bool listening = false;
};
