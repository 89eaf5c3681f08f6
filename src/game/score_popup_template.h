#pragma once

namespace Engine {
class TemplateRegistry;
}
namespace Game {
struct ScoringData;
}

// The floating score text's object template.
namespace Game::ScorePopupTemplate {

inline constexpr const char* ScorePopup = "Prefabs/ScorePopup";

// Once per world, before the game scene is first loaded; the motion and look are designer data.
void Register(Engine::TemplateRegistry& registry, const ScoringData& data);

}  // namespace Game::ScorePopupTemplate
