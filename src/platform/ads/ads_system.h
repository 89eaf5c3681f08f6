#pragma once

#include <memory>
#include <utility>

#include "platform/ads/ad_break_presenter.h"
#include "platform/ads/ads_service.h"
#include "platform/scene/world_system.h"

namespace Engine {

class World;

// The app's one ads service, stepped with the world's frames: world.System<AdsSystem>().
// The app installs the service it wants before the first scene; asking for it before that gets a
// LocalAdsService serving no placement, so a bare scene still has a service to register with.
class AdsSystem : public WorldSystem {
 public:
  explicit AdsSystem(World& /*world*/) {}

  AdsService& Service();
  bool HasService() const { return service != nullptr; }

  // Listeners of a replaced service hear nothing more, so replacing one that has some is a mistake
  // and is logged.
  template <class T, class... A>
  T& Install(A&&... args) {
    auto made = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *made;
    Replace(std::move(made));
    return ref;
  }

  // What shows the breaks of a service that cannot draw its own, this one and any installed later.
  // Installed before the first ad, like the service: a break already open stays with the old one.
  template <class T, class... A>
  T& InstallPresenter(A&&... args) {
    auto made = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *made;
    presenter = std::move(made);
    if (service) service->SetPresenter(presenter.get());
    return ref;
  }

  // Notifications go out after every Update of the frame, like the routines' resumption.
  void Step(FramePhase phase, float dt) override;

 private:
  void Replace(std::unique_ptr<AdsService> next);

  // Declared first, so that it outlives the service that points at it.
  std::unique_ptr<AdBreakPresenter> presenter;
  std::unique_ptr<AdsService> service;
};

}  // namespace Engine
