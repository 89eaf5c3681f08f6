/*
 * Runs the offer's two states around a tap. A tap asks AdsManager for the ad; on failure the
 * control greys out and a routine polls until ads are ready, then enables it again. The ads
 * listener, the click handler and the routine last only while the control is enabled, but
 * isDisabled outlives hiding.
 */
#include "ui/ads_offer_button.h"

#include "platform/ads/ads_system.h"
#include "platform/log.h"
#include "platform/routines/waits.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "services/ads/ads_manager.h"
#include "ui/no_internet_connection_popup.h"

void AdsOfferButton::Awake() {
  SimpleButton::Awake();
  image = Object().GetComponent<Engine::Image>();
  // Read once, before anything is shaded. Both states compute from this colour, so disabling twice
  // does not darken the image twice.
  if (image) authoredColor = image->GetColor();
}

void AdsOfferButton::OnEnable() {
  SimpleButton::OnEnable();
  GetWorld().System<Engine::AdsSystem>().Service().AddListener(*this);
  listening = true;
  if (button) button->OnClick.Subscribe(this, &AdsOfferButton::TryShowAds);
  // An offer hidden while grey comes back grey, and its wait has to start again because OnDisable
  // stopped the routine. Enable and Disable are virtual, so a derived offer's own effects follow
  // the state here too.
  if (!isDisabled) {
    Enable();
  } else {
    Disable();
    StartReadinessWait();
  }
}

void AdsOfferButton::OnDisable() {
  SimpleButton::OnDisable();
  if (listening) GetWorld().System<Engine::AdsSystem>().Service().RemoveListener(*this);
  listening = false;
  if (button) button->OnClick.Unsubscribe(this, &AdsOfferButton::TryShowAds);
  StopRoutine(loadAdsAndEnableButtonRoutine);
}

void AdsOfferButton::Enable() {
  if (image) image->SetColor(authoredColor);
  isDisabled = false;
}

void AdsOfferButton::Disable() {
  // Only the colour channels are scaled, so the opacity stays: a red of 0.5 becomes 0.2 at a shade
  // of 0.4.
  if (image)
    image->SetColor({authoredColor.r * DisabledShade, authoredColor.g * DisabledShade, authoredColor.b * DisabledShade,
                     authoredColor.a});
  isDisabled = true;
}

void AdsOfferButton::TryShowAds() {
  // The click stays subscribed while the offer is grey, so a tap then still tries for an ad. If
  // that succeeds, the wait under way is left running and enables the offer later.
  if (AdsManager::TryShowAds(adsType)) return;
  Disable();
  NoInternetConnectionPopup::CreatePopup();
  StartReadinessWait();
}

// A second tap while waiting starts the wait afresh rather than running two.
void AdsOfferButton::StartReadinessWait() {
  StopRoutine(loadAdsAndEnableButtonRoutine);
  loadAdsAndEnableButtonRoutine = StartRoutine(LoadAdsAndEnableButton(), LoadAdsAndEnableButtonRoutine);
}

// A device without the service keeps the offer grey for the rest of the scene.
Engine::Routine AdsOfferButton::LoadAdsAndEnableButton() {
  const Engine::AdsService& service = GetWorld().System<Engine::AdsSystem>().Service();
  // Ending here avoids polling for an initialisation that an unsupported service would not reach.
  if (!service.IsSupported()) co_return;
  while (!service.IsInitialized()) co_await Engine::Seconds(ReadinessPollSeconds);
  Engine::Log::Info("The ads service has finished initialising; waiting for ads.");
  while (!AdsManager::IsRewardedAdsReady()) co_await Engine::Seconds(ReadinessPollSeconds);
  Engine::Log::Info("Ads are available and ready.");
  Enable();
}

void AdsOfferButton::OnAdFinished(std::string_view placement, Engine::AdResult result) {
  // The service tells its listeners about other placements too, so the derived class hears only of
  // its own.
  if (placement == AdsManager::PlacementOf(adsType)) OnOwnAdFinished(result);
}
