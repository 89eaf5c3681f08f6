#include "scoring/score_popup.h"

#include "core/game_assets.h"
#include "platform/log.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace {
constexpr float RightCornerYaw = 90;
}

ScorePopup* ScorePopup::Create(Engine::Vec3 position, bool isRight, const std::string& text) {
  Engine::World* world = Engine::World::Current();
  const GameAssets* assets = GameAssets::I();
  if (!world || !assets || assets->ScorePopupTemplate.empty()) {
    Engine::Log::Error("No score popup template to show \"" + text + "\"");
    return nullptr;
  }
  Engine::SceneObject* object = world->Instantiate(assets->ScorePopupTemplate, position, isRight ? RightCornerYaw : 0);
  ScorePopup* popup = object ? object->GetComponent<ScorePopup>() : nullptr;
  if (!popup) {
    if (object) {
      Engine::Log::Error("The score popup template \"" + assets->ScorePopupTemplate + "\" has no ScorePopup");
      world->Destroy(*object);
    }
    return nullptr;
  }
  if (Engine::TextRenderer* mesh = popup->TextMesh()) mesh->SetText(text);
  return popup;
}

void ScorePopup::Awake() {
  textMesh = Object().GetComponentInChildren<Engine::TextRenderer>();
  if (textMesh) textColor = textMesh->GetColor();
}

void ScorePopup::Update(float dt) {
  Engine::Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() + Engine::Vec3::Up() * (motion.moveYSpeed * dt));
  transform.SetLocalScale(transform.LocalScale() + Engine::Vec3::One() * (motion.increaseScaleAmount * dt));

  motion.beforeDisappearTime -= dt;
  if (motion.beforeDisappearTime >= 0) return;
  textColor.a -= dt / motion.disappearTime;
  if (textMesh) textMesh->SetColor(textColor);
  if (textColor.a < 0) GetWorld().Destroy(Object());
}
