/*
 * Shows floating score texts and recycles them through a pool. Create takes an object from the
 * pool, which may be a faded popup, and gives it its text; OnEnable restores the starting look,
 * and Update moves, grows and fades it until it goes back to the pool.
 */
#include "scoring/score_popup.h"

#include "core/game_assets.h"
#include "core/piece_pool.h"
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
  // The cached pool serves only while it sits on the current registry's object and holds the
  // current template; otherwise it is looked up again.
  PiecePool* known = lastPool.Get();
  if (!known || &known->Object() != &assets->Object() || known->TemplateName() != assets->ScorePopupTemplate)
    lastPool = known = &PiecePool::On(assets->Object(), assets->ScorePopupTemplate);
  PiecePool& pool = *known;
  Engine::SceneObject* object = pool.Take(position, isRight ? RightCornerYaw : 0);
  ScorePopup* popup = object ? object->GetComponent<ScorePopup>() : nullptr;
  if (!popup) {
    if (object) {
      Engine::Log::Error("The score popup template \"" + assets->ScorePopupTemplate + "\" has no ScorePopup");
      world->Destroy(*object);
    }
    return nullptr;
  }
  popup->pool = &pool;
  if (Engine::TextRenderer* mesh = popup->TextMesh()) mesh->SetText(text);
  // Raised last, so listeners get a popup that already has its text and pool.
  Shown.Raise(*popup);
  return popup;
}

// Reads the colour before any fade has changed it, as OnEnable restores from this copy.
void ScorePopup::Awake() {
  textMesh = Object().GetComponentInChildren<Engine::TextRenderer>();
  if (textMesh) templateColor = textMesh->GetColor();
}

// The pool puts back the template's scale; the timing and the fade are the popup's own.
void ScorePopup::OnEnable() {
  // Shown again inside a frame, it may come after the maker in the update order; a new popup's
  // first step is the next frame's, and so is this one's.
  const Engine::World& world = GetWorld();
  shownInFrame = world.InFrame() ? world.FrameCount() : 0;
  // The last showing ran the wait below zero; without a fresh copy a reused popup would start
  // fading at once.
  motion = templateMotion;
  textColor = templateColor;
  if (textMesh) textMesh->SetColor(textColor);
}

void ScorePopup::Update(float dt) {
  if (GetWorld().FrameCount() == shownInFrame) return;
  Engine::Transform& transform = GetTransform();
  transform.SetPosition(transform.Position() + Engine::Vec3::Up() * (motion.moveYSpeed * dt));
  transform.SetLocalScale(transform.LocalScale() + Engine::Vec3::One() * (motion.increaseScaleAmount * dt));

  // Rising and growing go on during the fade. With the default motion and an opaque colour, 0.3 s
  // of waiting and 0.5 s of fading make about 0.8 s on screen.
  motion.beforeDisappearTime -= dt;
  if (motion.beforeDisappearTime >= 0) return;
  textColor.a -= dt / motion.disappearTime;
  if (textMesh) textMesh->SetColor(textColor);
  if (textColor.a >= 0) return;
  if (PiecePool* home = pool.Get())
    home->Give(Object());
  else
    GetWorld().Destroy(Object());
}
