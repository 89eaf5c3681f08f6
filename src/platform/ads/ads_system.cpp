/*
 * Keeps the app's ads service, making a local one on first request, and passes it the presenter
 * and the frame's Routines phase.
 */
#include "platform/ads/ads_system.h"

#include <string>

#include "platform/ads/local_ads_service.h"
#include "platform/log.h"

namespace Engine {

AdsService& AdsSystem::Service() {
  if (!service) {
    service = std::make_unique<LocalAdsService>();
    service->SetPresenter(presenter.get());
  }
  return *service;
}

void AdsSystem::Replace(std::unique_ptr<AdsService> next) {
  if (service && service->ListenerCount() > 0)
    Log::Warning("The ads service was replaced with " + std::to_string(service->ListenerCount()) +
                 " listeners registered; they hear nothing more");
  // The old service is destroyed here, so references taken from Service() earlier no longer hold.
  service = std::move(next);
  service->SetPresenter(presenter.get());
}

void AdsSystem::Step(FramePhase phase, float dt) {
  // Tests the pointer instead of calling Service(), so stepping frames never creates a service.
  if (phase == FramePhase::Routines && service) service->Step(dt);
}

}  // namespace Engine
