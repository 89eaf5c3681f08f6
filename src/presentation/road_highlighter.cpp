#include "presentation/road_highlighter.h"

#include "core/piece_pool.h"
#include "platform/log.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"
#include "presentation/road_flash.h"

Engine::SceneObject* RoadHighlighter::Create(PiecePool& pool, Engine::Vec3 position, Engine::Vec2 shape,
                                             Engine::Color color) const {
  Engine::SceneObject* sprite = pool.Take(position, 0);
  if (!sprite) return nullptr;
  Engine::Renderer* renderer = sprite->GetComponent<Engine::Renderer>();
  RoadFlash* flash = sprite->GetComponent<RoadFlash>();
  if (!renderer || !flash || !renderer->SharedMaterial(0) || renderer->Mesh() != Engine::MeshKind::FlatQuad) {
    Engine::Log::Error("The road highlight template \"" + highlightSprite +
                       "\" has no flat quad with a material and a RoadFlash");
    sprite->GetWorld().Destroy(*sprite);
    return nullptr;
  }
  flash->SetPool(pool);
  Engine::Material* const material = &flash->Fading(*renderer);
  // A flat quad's y scale runs along the world's z.
  Engine::Transform& transform = sprite->GetTransform();
  const float margin = Margin();
  transform.SetLocalScale({shape.x + margin, shape.y + margin, transform.LocalScale().z});
  material->color = color.WithAlpha(0);

  // In, a stay, out: the fade-out waits its turn rather than following in a sequence, the same
  // timeline without a sequence's cost at every frame. Both are bound to the flash, whose
  // material lives as long as it does.
  const Engine::ObjectHandle link = sprite->Handle();
  auto get = [material] { return material->color; };
  auto set = [material](Engine::Color c) { material->color = c; };
  Engine::Tween::To(get, set, color, appearDuration, {.link = link});
  Engine::Tween::To(get, set, color.WithAlpha(0), disappearDuration,
                    {.ease = Engine::Ease::InCubic, .delay = appearDuration + stayDuration, .link = link,
                     .onComplete = [flash] { flash->Go(); }});
  return sprite;
}
