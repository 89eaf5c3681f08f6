#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "quests/argument_out_of_range.h"

// The three rewarded-video ads the game offers, and the placement each is shown through.
enum class AdsTypes : std::int32_t { X2 = 0, Ad5 = 1, Revive = 2 };

namespace AdsPlacements {
inline constexpr std::string_view VideoPlacementId = "video";
inline constexpr std::string_view RewardedVideoPlacementId = "rewardedVideo";
inline constexpr std::string_view RevivePlacementId = "Revive";
}  // namespace AdsPlacements

// The member's name, as analytics reports the kind.
constexpr std::string_view Name(AdsTypes type) {
  switch (type) {
    case AdsTypes::X2: return "X2";
    case AdsTypes::Ad5: return "Ad5";
    case AdsTypes::Revive: return "Revive";
  }
  return "unknown";
}

// A placement the game never shows is a programming error.
inline AdsTypes GetAdsTypeByPlacementId(std::string_view placementId) {
  if (placementId == AdsPlacements::VideoPlacementId) return AdsTypes::Ad5;
  if (placementId == AdsPlacements::RewardedVideoPlacementId) return AdsTypes::X2;
  if (placementId == AdsPlacements::RevivePlacementId) return AdsTypes::Revive;
  throw Quests::ArgumentOutOfRange("placementId", 0, "Unknown placement \"" + std::string(placementId) + "\"");
}
