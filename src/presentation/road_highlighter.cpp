#include "presentation/road_highlighter.h"

#include "core/piece_pool.h"
#include "platform/log.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/tween/tween.h"

Engine::SceneObject* RoadHighlighter::Create(PiecePool& pool, Engine::Vec3 position, Engine::Vec2 shape,
                                             Engine::Color color) const {
  Engine::SceneObject* sprite = pool.Take(position, 0);
  if (!sprite) return nullptr;
  Engine::Renderer* renderer = sprite->GetComponent<Engine::Renderer>();
  Engine::MaterialPtr material = renderer ? renderer->OwnMaterial(0) : nullptr;
  if (!material || renderer->Mesh() != Engine::MeshKind::FlatQuad) {
    Engine::Log::Error("The road highlight template \"" + highlightSprite + "\" has no flat quad with a material");
    sprite->GetWorld().Destroy(*sprite);
    return nullptr;
  }
  // A flat quad's y scale runs along the world's z.
  Engine::Transform& transform = sprite->GetTransform();
  const float margin = Margin();
  transform.SetLocalScale({shape.x + margin, shape.y + margin, transform.LocalScale().z});
  material->color = color.WithAlpha(0);

  // In, a stay, out: the fade-out waits its turn rather than following in a sequence, the same
  // timeline without a sequence's cost at every frame.
  // Both tweens are over when the flash goes back, so none outlives this use of the copy, nor the
  // material it holds till then.
  const Engine::ObjectHandle link = sprite->Handle();
  Engine::Material* const fading = material.get();
  auto get = [fading] { return fading->color; };
  auto set = [fading](Engine::Color c) { fading->color = c; };
  Engine::Tween::To(get, set, color, appearDuration, {.link = link});
  Engine::Tween::To(get, set, color.WithAlpha(0), disappearDuration,
                    {.ease = Engine::Ease::InCubic, .delay = appearDuration + stayDuration, .link = link,
                     .onComplete = [link, home = Engine::Ref<PiecePool>(&pool)] {
                       Engine::SceneObject* done = link.Get();
                       if (!done) return;
                       if (PiecePool* kept = home.Get())
                         kept->Give(*done);
                       else
                         done->GetWorld().Destroy(*done);
                     }});
  return sprite;
}
