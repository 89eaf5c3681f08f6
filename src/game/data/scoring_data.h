#pragma once

#include <string_view>

#include "platform/math/vec3.h"
#include "scoring/score_manager.h"
#include "scoring/score_popup.h"

namespace Game {

// The scoring file: points, the streak cap, the popups' places, texts, motion and look.
struct ScoringData {
  ScoreRules rules;
  ScorePopupMotion popupMotion;
  Engine::Color popupColor;
  float popupTextSize = 1;
};

inline constexpr const char* ScoringFile = "scoring.json";

// The scoring file's text; `file` is how complaints name it.
ScoringData ReadScoringData(std::string_view text, std::string_view file);

}  // namespace Game
