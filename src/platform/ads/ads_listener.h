#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

// How a shown ad ended, as the service reports it.
enum class AdResult : std::int32_t { Failed = 0, Skipped = 1, Finished = 2 };

// What an ads service tells the objects registered with it. Notifications arrive on the main
// thread, between frame steps; the ad-finished one arrives once per shown ad, after the video.
class AdsListener {
 public:
  virtual void OnAdReady(std::string_view placement) = 0;
  virtual void OnAdError(std::string_view message) = 0;
  virtual void OnAdStarted(std::string_view placement) = 0;
  virtual void OnAdFinished(std::string_view placement, AdResult result) = 0;

 protected:
  // Listeners are registered and removed, never owned, by the service.
  ~AdsListener() = default;
};

}  // namespace Engine
