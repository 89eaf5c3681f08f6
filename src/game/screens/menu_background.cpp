#include "game/screens/menu_background.h"

#include <string>

#include "game/screens/screen_look.h"
#include "game/screens/ui_builder.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "presentation/background_image.h"

namespace Game::Screens {

namespace Look = ScreenLook;
using namespace UIBuilder;

namespace {

// The start picture's sky is the game's own, aqua to teal; the market's is a shade deeper and
// cooler, so the two read apart while the cards lie over it.
constexpr Engine::Color StartSkyTop = Look::Rgb(0xCFEBEF);
constexpr Engine::Color StartSkyBottom = Look::Rgb(0x3F8DA9);
constexpr Engine::Color MarketSkyTop = Look::Rgb(0xB4DCE5);
constexpr Engine::Color MarketSkyBottom = Look::Rgb(0x35638E);
// The scenery's colours beside the road, so the menus show the same world.
constexpr Engine::Color IslandRock = Look::Rgb(0x8587C2);
constexpr Engine::Color IslandGround = Look::Rgb(0xA8DBD9);
constexpr Engine::Color Tree = Look::Rgb(0x33858F);

void Shape(Engine::SceneObject& layer, std::string name, Engine::Vec2 anchor, Engine::Vec2 size, Engine::Color colour,
           const char* sprite) {
  AddImage(Element(layer, std::move(name), At(anchor, {}, size)), colour, sprite);
}

// A floating island as the road's scenery has them: a rounded rock hanging under a flat ground,
// round trees on it.
void Island(Engine::SceneObject& layer, const std::string& name, Engine::Vec2 anchor, float width) {
  Engine::SceneObject& island = Element(layer, name, At(anchor, {}, {width, width}));
  AddImage(Element(island, "Rock", At({0.5f, 0.5f}, {0, -width * 0.04f}, {width * 0.56f, width * 0.56f})), IslandRock,
           Look::CircleSprite);
  AddImage(Element(island, "Ground", At({0.5f, 0.5f}, {0, width * 0.1f}, {width, width * 0.24f})), IslandGround,
           Look::PillSprite);
  AddImage(Element(island, "TreeLeft", At({0.5f, 0.5f}, {-width * 0.18f, width * 0.3f}, {width * 0.26f, width * 0.26f})),
           Tree, Look::CircleSprite);
  AddImage(Element(island, "TreeRight", At({0.5f, 0.5f}, {width * 0.1f, width * 0.26f}, {width * 0.18f, width * 0.18f})),
           Tree, Look::CircleSprite);
}

Engine::SceneObject& StartLayer(Engine::SceneObject& image) {
  Engine::SceneObject& layer = Element(image, "StartPicture", Fill());
  Shape(layer, "SunGlow", {0.16f, 0.9f}, {400, 400}, Look::Cream.WithAlpha(0.3f), Look::CircleSprite);
  Shape(layer, "Sun", {0.16f, 0.9f}, {190, 190}, Look::Cream.WithAlpha(0.95f), Look::CircleSprite);
  Shape(layer, "CloudHigh", {0.62f, 0.885f}, {400, 100}, Look::White.WithAlpha(0.42f), Look::PillSprite);
  Shape(layer, "CloudSmall", {0.8f, 0.855f}, {260, 76}, Look::White.WithAlpha(0.34f), Look::PillSprite);
  Shape(layer, "CloudLow", {0.12f, 0.56f}, {320, 88}, Look::White.WithAlpha(0.3f), Look::PillSprite);
  Island(layer, "IslandLeft", {0.08f, 0.42f}, 260);
  Island(layer, "IslandRight", {0.94f, 0.54f}, 300);
  Island(layer, "IslandFar", {0.8f, 0.1f}, 170);
  return layer;
}

Engine::SceneObject& MarketLayer(Engine::SceneObject& image) {
  Engine::SceneObject& layer = Element(image, "MarketPicture", Fill());
  Shape(layer, "Glow", {0.5f, 0.96f}, {1100, 360}, Look::Cream.WithAlpha(0.22f), Look::PillSprite);
  // Sparkles in the rewards' gold, few and small so the cards' prices still lead.
  constexpr struct {
    float x, y, size, alpha;
  } Sparkles[] = {{0.08f, 0.8f, 22, 0.7f},  {0.93f, 0.72f, 28, 0.6f}, {0.05f, 0.46f, 18, 0.55f},
                  {0.95f, 0.34f, 22, 0.6f}, {0.1f, 0.16f, 26, 0.5f},  {0.9f, 0.08f, 18, 0.55f}};
  int index = 0;
  for (const auto& sparkle : Sparkles)
    Shape(layer, "Sparkle" + std::to_string(index++), {sparkle.x, sparkle.y}, {sparkle.size, sparkle.size},
          Look::Gold.WithAlpha(sparkle.alpha), Look::CircleSprite);
  Island(layer, "IslandLow", {0.5f, -0.02f}, 520);
  return layer;
}

}  // namespace

BackgroundImage& BuildMenuBackground(Engine::SceneObject& canvas) {
  Engine::SceneObject& image = Element(canvas, "BackgroundImage", Fill());
  image.GetComponent<Engine::RectTransform>()->SetExtendsToScreenEdges(true);
  // It catches taps, as the menus' sky did: nothing under a menu is touched through it.
  AddImage(image, Look::White, {}, true).SetGradient(StartSkyTop, StartSkyBottom);
  auto& background = image.AddComponent<BackgroundImage>();
  background.startImage = {StartSkyTop, StartSkyBottom, StartLayer(image).Handle()};
  background.marketImage = {MarketSkyTop, MarketSkyBottom, MarketLayer(image).Handle()};
  return background;
}

}  // namespace Game::Screens
