#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ads_listener.h"

namespace Engine {

class AdBreakPresenter;

// A rewarded-video ads service, as the game asks things of it. Placements are named by the
// game; which exist and how videos load is the service's business.
//
// Listeners are raw pointers because a listener is a scene object's component that removes
// itself when destroyed; a notification never reaches a listener removed before its turn, even
// one removed by another listener during the same notification.
class AdsService {
 public:
  virtual ~AdsService() = default;

  // The game identifier is a setting of the build; implementations must never log it.
  virtual void Initialize(std::string_view gameId, bool testMode) = 0;
  virtual bool IsSupported() const = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool IsReady(std::string_view placement) const = 0;
  virtual void Show(std::string_view placement) = 0;
  // Called once per frame by AdsSystem with the frame's time.
  virtual void Step(float /*dt*/) {}
  // What shows an ad break on the screen, or null; a service that draws its own ads ignores it.
  virtual void SetPresenter(AdBreakPresenter* /*presenter*/) {}

  // Adding a listener that is already registered changes nothing.
  void AddListener(AdsListener& listener);
  void RemoveListener(const AdsListener& listener);
  bool HasListener(const AdsListener& listener) const;
  int ListenerCount() const { return static_cast<int>(listeners.size()); }

 protected:
  void NotifyReady(std::string_view placement);
  void NotifyError(std::string_view message);
  void NotifyStarted(std::string_view placement);
  void NotifyFinished(std::string_view placement, AdResult result);

 private:
  template <class Call>
  void Notify(const Call& call);

  std::vector<AdsListener*> listeners;
};

}  // namespace Engine
