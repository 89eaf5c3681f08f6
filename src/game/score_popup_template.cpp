/*
 * Registers the score popup's template, whose builder gives each root an empty text and the motion
 * component.
 */
#include "game/score_popup_template.h"

#include "game/data/scoring_data.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "scoring/score_popup.h"

namespace Game::ScorePopupTemplate {

void Register(Engine::TemplateRegistry& registry, const ScoringData& data) {
  // Copied by value, so the stored builder never refers back to data.
  const ScorePopupMotion motion = data.popupMotion;
  const Engine::Color color = data.popupColor;
  const float size = data.popupTextSize;
  registry.Register(ScorePopup, [motion, color, size](Engine::SceneObject& root) {
    root.AddComponent<Engine::TextRenderer>("", color, size);
    // The leading :: picks the global class; plain ScorePopup here is the template's path string.
    root.AddComponent<::ScorePopup>().SetMotion(motion);
  });
}

}  // namespace Game::ScorePopupTemplate
