#include "game/screens/screen_look.h"
#include "game/screens/screens.h"
#include "game/screens/ui_builder.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "ui/brief_notice.h"

namespace Game::Screens {

namespace Look = ScreenLook;
using namespace UIBuilder;

// An indigo pill with ivory words, which read over the sky, the road and an ivory card alike: the
// title in the display face, the detail under it in the plain one.
BriefNotice& BuildBriefNotice(Engine::SceneObject& parent, std::string name, Engine::Vec2 anchor) {
  constexpr Engine::Vec2 Size{960, 160};
  Engine::SceneObject& holder = Element(parent, std::move(name), At(anchor, {}, Size));
  auto& notice = holder.AddComponent<BriefNotice>();
  Engine::SceneObject& pill = Element(holder, "Pill", Fill());
  Shadow(pill, "Face", Fill(), Look::ShadowSprite);
  Engine::SceneObject& face = Element(pill, "Face", Fill());
  AddImage(face, Look::Indigo.WithAlpha(0.94f), Look::PillSprite);
  notice.title = &UIBuilder::Text(face, "Title", At(Centre, {0, 30}, {Size.x - 80, 70}), "", Engine::FontFace::Display,
                                  Look::ButtonLabelSize, Look::Ivory);
  notice.detail = &UIBuilder::Text(face, "Detail", At(Centre, {0, -38}, {Size.x - 80, 50}), "", Engine::FontFace::Body,
                                   Look::SmallestSize + 4, Look::Cream);
  notice.pill = pill.Handle();
  pill.SetActive(false);
  return notice;
}

}  // namespace Game::Screens
