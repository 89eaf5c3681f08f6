#pragma once

#include <string>
#include <string_view>

#include "platform/ads/local_ads_service.h"

namespace Game {

// The ads file: how the game identifies itself to the ads service, and how the local stand-in
// for that service behaves.
struct AdsData {
  // Seven decimal digits. A setting of the build, kept out of the code and out of the log.
  std::string gameId;
  bool testMode = false;
  Engine::LocalAdsSettings localService;
};

inline constexpr const char* AdsFile = "ads.json";

// The ads file's text; `file` is how complaints name it. Complaints never quote the identifier.
AdsData ReadAdsData(std::string_view text, std::string_view file);

}  // namespace Game
