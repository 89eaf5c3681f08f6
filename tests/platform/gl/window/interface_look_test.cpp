// The interface drawn over the 3D scene in a real window (Mesa's software renderer on a virtual
// display the test starts), at a small and a large phone size: a gradient backdrop, a rounded
// panel with a soft shadow, big digits with a shadow, a title, a sentence, a bar, and a row of
// round buttons with icons and a ring. Screenshots are left in the build folder to look at.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/gl/gl_window.h"
#include "platform/gl/scene_drawer.h"
#include "platform/gl/screenshot.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/text/fonts.h"
#include "platform/text/icons.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_system.h"
#include "support/shipped_fonts.h"
#include "virtual_display.h"

#ifndef CORNERLINE_SCREENSHOT_DIR
#error "the build defines CORNERLINE_SCREENSHOT_DIR as where the screenshots go"
#endif

namespace {

using Engine::Color;
using Engine::UIRect;
using Engine::Vec2;

// Ivory and Indigo are both painted with in BuildInterface and looked for in the pictures by the
// test, so a change here moves both sides together.
constexpr Color Ivory{0.949f, 0.922f, 0.867f};
constexpr Color Indigo{0.271f, 0.278f, 0.498f};
constexpr Color Ember{0.98f, 0.451f, 0.122f};
constexpr Color Gold{1, 0.859f, 0.349f};

// Channels are int rather than bytes, so that the difference of two can go below zero before its
// absolute value is taken.
struct Rgb {
  int r = 0, g = 0, b = 0;
};

// What the framebuffer holds, rows from the top.
struct Picture {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;

  // Reads from the current GL context, so a window has to be open and the frame drawn. The bytes
  // stay in GL's order, bottom row first, and only At turns them over.
  static Picture Read(int width, int height) {
    Picture picture{width, height, std::vector<std::uint8_t>(std::size_t(width) * std::size_t(height) * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, picture.rgba.data());
    return picture;
  }
  // Coordinates off the picture are clamped to its nearest edge pixel, so a probe near the border
  // stays within the buffer. In a picture 960 high, y 0 reads GL's row 959, and so does y -5.
  Rgb At(int x, int y) const {
    x = std::clamp(x, 0, width - 1);
    y = std::clamp(height - 1 - y, 0, height - 1);  // GL counts rows from the bottom
    const std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2]};
  }
};

// The widest gap of the three channels, so that one channel far off is not averaged away: (10, 20,
// 30) against (12, 15, 30) gives 5.
int Difference(Rgb a, Rgb b) { return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}); }
// What the framebuffer should hold where a colour lies over a pixel at the given opacity; the
// colour's own alpha is not used. Ivory's red at 0.94 over a red of 100 is 0.949 * 255 * 0.94 +
// 100 * 0.06 + 0.5, cut down to 233.
Rgb Blend(Color over, float alpha, Rgb under) {
  auto mix = [&](float c, int u) { return int(c * 255 * alpha + float(u) * (1 - alpha) + 0.5f); };
  return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b)};
}
// A plain sum from 0 to 765, without weights for the eye; it serves only to tell darker from
// lighter at the same pixel.
int Brightness(Rgb c) { return c.r + c.g + c.b; }

// Moves each side out by the amount, so the centre stays and the width and height gain twice as
// much.
UIRect Grown(UIRect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }
// The left and top edges belong to the rect and the right and bottom ones do not: x 10 with width
// 5 holds columns 10 to 14.
bool Inside(const UIRect& r, int x, int y) {
  return float(x) >= r.x && float(x) < r.x + r.width && float(y) >= r.y && float(y) < r.y + r.height;
}

// The GL driver keeps memory it never frees; the game's own code is leak-checked elsewhere.
struct DriverLeaksIgnored {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer counts these calls for each thread, so the object has to be made and destroyed
  // on the same one; an enable without its disable ends the program.
  DriverLeaksIgnored() { __lsan_disable(); }
  ~DriverLeaksIgnored() { __lsan_enable(); }
#endif
};

struct LookCase {
  const char* name;
  int width, height;
};
// GoogleTest finds this by argument-dependent lookup and shows the size in its messages instead of
// the struct's raw bytes.
void PrintTo(const LookCase& c, std::ostream* out) { *out << c.width << "x" << c.height; }

class InterfaceLookTest : public ::testing::TestWithParam<LookCase> {
 protected:
  void SetUp() override {
    std::string why;
    // The display comes first because it sets DISPLAY, which opening the window relies on. Its
    // screen is larger than the biggest window tried, 1080 by 2340. A skip here also skips the
    // test's body, but TearDown still runs, with the drawer still null.
    if (!display.Start(1200, 2500, why)) GTEST_SKIP() << "no virtual display: " << why;
    ASSERT_TRUE(window.Open({.width = GetParam().width, .height = GetParam().height, .vsync = false}, why)) << why;
    // The probes below are computed in framebuffer pixels, so the test stops here if the window
    // came out at another size than the one asked for.
    window.FramebufferSize(width, height);
    ASSERT_EQ(width, GetParam().width);
    ASSERT_EQ(height, GetParam().height);
    // Made only once the window is open and dropped in TearDown while it still is, so that the
    // drawer's life lies within the GL context's.
    drawer = std::make_unique<Engine::SceneDrawer>();
    ASSERT_TRUE(drawer->Init(why)) << why;
    // The fonts have to be in the world before the next line, which dereferences what FindAppState
    // returns.
    world.EmplaceAppState<Engine::Fonts>(Engine::FontLibrary::Load(Testing::ShippedFontsFolder()));
    world.System<Engine::UISystem>().SetTextMeasure(world.FindAppState<Engine::Fonts>()->library);
    world.System<Engine::UISystem>().SetScreen({.width = width, .height = height});
    BuildScene();
    BuildInterface();
  }
  void TearDown() override { drawer.reset(); }

  void BuildScene() {
    Engine::SceneObject& eye = world.CreateObject("Camera");
    eye.GetTransform().SetPosition({-6, 22, -8});
    eye.GetTransform().SetYaw(30);
    Engine::Camera& camera = eye.AddComponent<Engine::Camera>();
    camera.BackdropTop = {0.75f, 0.92f, 0.93f};
    camera.BackdropBottom = {0.36f, 0.7f, 0.78f};
    camera.FogColour = camera.BackdropBottom;
    const auto sides = Engine::MakeMaterial("Sides", Indigo), top = Engine::MakeMaterial("Top", Ivory);
    // A zig-zag of boxes far ahead, in the upper part of the picture: the panel lies over the sky,
    // where its colours and edges can be told from what is behind them.
    for (int i = 0; i < 12; ++i) {
      Engine::SceneObject& box = world.CreateObject("Box" + std::to_string(i));
      // The integer divisions step x and z in turn: boxes 0 to 3 stand at (2, 24), (2, 27), (5,
      // 27) and (5, 30). Each step is as long as a box is wide, so neighbours touch face to face.
      box.GetTransform().SetPosition({float(i / 2) * 3 + 2, -2, 24 + float((i + 1) / 2) * 3});
      box.GetTransform().SetLocalScale({3, 4, 3});
      box.AddComponent<Engine::Renderer>(Engine::MeshKind::Box, std::vector<Engine::MaterialPtr>{sides, top});
    }
  }

  // Puts both anchors on one point, so the size given is the element's whole size and the position
  // an offset from that point. Layout y counts upwards, so a negative offset from an anchor at the
  // top goes down, whereas screen rects count from the top. The test finds elements by these
  // names, so they should stay unique.
  Engine::RectTransform& Rect(const std::string& name, Engine::SceneObject& parent, Vec2 anchor, Vec2 position,
                              Vec2 size) {
    Engine::SceneObject& object = world.CreateObject(name, &parent.GetTransform());
    Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
  }
  Engine::Label& Text(const std::string& name, Engine::SceneObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                      Engine::FontFace face, float em, std::string text, Color colour) {
    Engine::Label& label = Rect(name, parent, anchor, position, size).Object().AddComponent<Engine::Label>();
    label.SetFace(face);
    label.SetSize(em);
    label.SetText(std::move(text));
    label.SetColor(colour);
    label.SetAlignment(Engine::HorizontalAlign::Center, Engine::VerticalAlign::Middle);
    return label;
  }

  void BuildInterface() {
    auto& sprites = world.AppState<Engine::SpriteAtlas>();
    const auto panel = sprites.Register("Panel", {.kind = Engine::SpriteShape::Kind::RoundedRect, .radius = 56});
    const auto shadow = sprites.Register("PanelShadow", {.radius = 64, .softness = 48});
    const auto pill = sprites.Register("Pill", {.radius = 24});
    const auto disc = sprites.Register("Disc", {.kind = Engine::SpriteShape::Kind::Circle});
    const auto ring = sprites.Register("Ring", {.kind = Engine::SpriteShape::Kind::Ring, .thickness = 10});

    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
    // The anchors passed here are placeholders. The next call stretches the band over the full
    // width from 78% of the height to the top, and the zero size delta then adds nothing to that
    // area.
    Engine::RectTransform& band = Rect("Backdrop", *canvas, {0, 1}, {0, 0}, {0, 0});
    band.SetAnchors({0, 0.78f}, {1, 1});
    band.SetExtendsToScreenEdges(true);
    band.Object().AddComponent<Engine::Image>().SetGradient(Indigo.WithAlpha(0.6f), Indigo.WithAlpha(0));

    Engine::Label& score =
        Text("Score", *canvas, {0.5f, 1}, {0, -220}, {900, 220}, Engine::FontFace::Display, 160, "1280", Ivory);
    score.SetTabularDigits(true);
    score.SetShadow(Indigo.WithAlpha(0.8f), {0, -8});

    // Made before the panel so as to lie beneath it. At 960 high and 40 below the centre it runs
    // from 440 above to 520 below, while the panel runs from 440 to 440: their tops line up, and
    // the shadow shows 80 units below and 30 on either side.
    Engine::Image& shade =
        Rect("PanelShadow", *canvas, {0.5f, 0.5f}, {0, -40}, {900, 960}).Object().AddComponent<Engine::Image>();
    shade.SetSprite(shadow);
    shade.SetColor(Indigo.WithAlpha(0.45f));
    Engine::Image& card =
        Rect("Panel", *canvas, {0.5f, 0.5f}, {0, 0}, {840, 880}).Object().AddComponent<Engine::Image>();
    card.SetSprite(panel);
    card.SetColor(Ivory.WithAlpha(0.94f));
    Engine::SceneObject& inside = card.Object();
    Text("Title", inside, {0.5f, 1}, {0, -110}, {760, 120}, Engine::FontFace::Display, 96, "BEST", Indigo);
    Text("Sentence", inside, {0.5f, 1}, {0, -250}, {780, 80}, Engine::FontFace::Body, 44, "You beat 75% of players!",
         Indigo);
    Engine::Image& track =
        Rect("Track", inside, {0.5f, 0.5f}, {0, 80}, {640, 48}).Object().AddComponent<Engine::Image>();
    track.SetSprite(pill);
    track.SetColor(Indigo.WithAlpha(0.25f));
    // The bar is a child of the track and of the same size, so the fill alone sets its length: 0.6
    // of 640 units is 384.
    Engine::Image& bar =
        Rect("Bar", track.Object(), {0.5f, 0.5f}, {0, 0}, {640, 48}).Object().AddComponent<Engine::Image>();
    bar.SetSprite(pill);
    bar.SetColor(Gold);
    bar.SetFillAmount(0.6f);

    const char* icons[] = {Engine::Icons::Play, Engine::Icons::Home, Engine::Icons::Cart, Engine::Icons::SoundOn};
    for (int i = 0; i < 4; ++i) {
      const std::string name = "Button" + std::to_string(i);
      // The offsets are -270, -90, 90 and 270, which centres the row on the panel and leaves 36
      // units between buttons 144 wide.
      Engine::Image& button = Rect(name, inside, {0.5f, 0}, {-270 + float(i) * 180, 180}, {144, 144})
                                  .Object()
                                  .AddComponent<Engine::Image>();
      button.SetSprite(disc);
      button.SetColor(i == 0 ? Ember : Indigo);
      Text(name + "Icon", button.Object(), {0.5f, 0.5f}, {0, 0}, {144, 144}, Engine::FontFace::Icons, 88, icons[i],
           Ivory);
    }
    Engine::Image& coin =
        Rect("CoinRing", inside, {0.5f, 0}, {0, 360}, {120, 120}).Object().AddComponent<Engine::Image>();
    coin.SetSprite(ring);
    coin.SetColor(Gold);
    Text("Coin", coin.Object(), {0.5f, 0.5f}, {0, 0}, {120, 120}, Engine::FontFace::Icons, 72, Engine::Icons::Coin,
         Gold);
  }

  // Runs one frame and returns its pixels, leaving a PNG of the same frame. Hiding the canvas
  // gives the bare scene; as nothing in that scene moves, a picture with the interface differs
  // from it only where the interface was drawn.
  Picture Draw(bool withInterface, const std::string& file) {
    canvas->SetActive(withInterface);
    world.Frame(1.0f / 60);
    drawer->Draw(world, width, height);
    glFinish();
    std::string error;
    std::filesystem::create_directories(CORNERLINE_SCREENSHOT_DIR);
    EXPECT_TRUE(Engine::SaveFramebufferPng(std::string(CORNERLINE_SCREENSHOT_DIR) + "/" + file, width, height, error))
        << error;
    return Picture::Read(width, height);
  }

  // The name has to belong to an object with a RectTransform, since the results of both lookups
  // are used as they come.
  UIRect ScreenRectOf(const std::string& name) {
    return world.FindObject(name)->GetComponent<Engine::RectTransform>()->ScreenRect();
  }
  // The bounds of the text itself, taken from the label's local space to the screen. The label's
  // own rect can be much larger, and its empty margin would water down the share of inked pixels.
  UIRect TextRectOf(const std::string& name) {
    const Engine::SceneObject& object = *world.FindObject(name);
    return Engine::BoundsOf(object.GetComponent<Engine::RectTransform>()->ScreenFromLocal(),
                            object.GetComponent<Engine::Label>()->TextBounds());
  }

  // Members are destroyed in reverse, so this order matters: the world and the window go before
  // the display they were shown on, and leak checking comes back last of all.
  DriverLeaksIgnored driverLeaks;
  Testing::VirtualDisplay display;
  Engine::LogCapture log;
  Engine::GlWindow window;
  Engine::World world;
  std::unique_ptr<Engine::SceneDrawer> drawer;
  Engine::SceneObject* canvas = nullptr;
  int width = 0, height = 0;
};

TEST_P(InterfaceLookTest, PanelTextAndIconsAreDrawnCrispWhereTheyAreAndNowhereElse) {
  const std::string size = std::to_string(width) + "x" + std::to_string(height);
  // The bare scene is the reference: each later check compares a pixel of the second picture with
  // the same pixel here.
  const Picture scene = Draw(false, "scene_" + size + ".png");
  const Picture shown = Draw(true, "interface_" + size + ".png");
  EXPECT_EQ(drawer->LastInterfaceQuads() > 50, true) << drawer->LastInterfaceQuads();

  // The panel's colour lies over the scene at its opacity (with a trace of the shadow beneath),
  // away from its text and buttons.
  const UIRect panel = ScreenRectOf("Panel");
  // The tolerance leaves room for the shadow, which the blend does not count. Where the scene has
  // 235 and the shadow's indigo 71, the shadow at 0.45 lowers it by about 74, of which the panel
  // lets 6% through, some 4 levels.
  auto isPanel = [&](int x, int y) { return Difference(shown.At(x, y), Blend(Ivory, 0.94f, scene.At(x, y))) <= 6; };
  for (Vec2 at : {Vec2{0.1f, 0.55f}, Vec2{0.9f, 0.45f}, Vec2{0.5f, 0.95f}})
    EXPECT_TRUE(isPanel(int(panel.x + panel.width * at.x), int(panel.y + panel.height * at.y))) << at.x << ", " << at.y;
  // Its edge is crisp: the panel two pixels in, not three pixels out, on its left side; and its
  // corner is round, the rect's very corner left to the shadow.
  const int middle = int(panel.y + panel.height * 0.5f), left = int(panel.x);
  const int right = int(panel.x + panel.width) - 1, bottom = int(panel.y + panel.height) - 1;
  EXPECT_TRUE(isPanel(left + 2, middle));
  EXPECT_FALSE(isPanel(left - 3, middle));
  // The corner's radius is 56 at width 1080. A point 2 pixels in from both sides is about 76 from
  // the curve's centre, so outside it; the next one, 32 pixels in, is about 34 away and inside.
  EXPECT_FALSE(isPanel(right - 2, bottom - 2));
  EXPECT_TRUE(isPanel(right - int(0.03f * float(width)), bottom - int(0.03f * float(width)))) << "inside the curve";

  // The shadow darkens the scene just below the panel, and fades out before its own rect ends.
  const UIRect shadow = ScreenRectOf("PanelShadow");
  // The probe sits 19 pixels below the panel at 540x960, where the shadow reaches 40, and 46 at
  // 1080x2340, where it reaches 80.
  const int centre = int(panel.x + panel.width * 0.5f),
            below = int(panel.y + panel.height) + int(0.02f * float(height));
  EXPECT_LT(Brightness(shown.At(centre, below)), Brightness(scene.At(centre, below)) - 30);
  const int shadowEdge = int(shadow.y + shadow.height) - 1;
  EXPECT_LE(Difference(shown.At(centre, shadowEdge), scene.At(centre, shadowEdge)), 12);

  // Text is drawn: the title's ink is the indigo of its colour, the digits' the ivory.
  auto share = [&](const std::string& label, Color colour, float alpha) {
    const UIRect r = TextRectOf(label);
    int near = 0, all = 0;
    // The inner loop's step counts all, so it grows for each pixel, matching or not. Empty bounds
    // leave it at 0 and the share at 0, which fails the checks instead of dividing by zero.
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
      for (int x = int(r.x); x < int(r.x + r.width); ++x, ++all)
        if (Difference(shown.At(x, y), Blend(colour, alpha, scene.At(x, y))) <= 6) ++near;
    return all ? float(near) / float(all) : 0.0f;
  };
  // At opacity 1 the blend is the text's colour whatever the scene holds, so smoothed edge pixels
  // mostly fall outside the tolerance. Thin strokes and small icons have fewer solid pixels, hence
  // their lower bounds.
  EXPECT_GT(share("Title", Indigo, 1), 0.15f);
  EXPECT_GT(share("Sentence", Indigo, 1), 0.08f);
  EXPECT_GT(share("Score", Ivory, 1), 0.15f);
  for (int i = 0; i < 4; ++i) EXPECT_GT(share("Button" + std::to_string(i) + "Icon", Ivory, 1), 0.05f) << "icon " << i;

  // Nothing is drawn outside the elements' rects (a pixel of smoothing aside).
  std::vector<UIRect> rects = {ScreenRectOf("Backdrop"), Grown(shadow, 2), TextRectOf("Score")};
  // The panel and its children need no rects of their own, as they lie within the shadow's. The
  // score's shadow does: it falls 8 layout units lower, which is 4 pixels at width 540, and screen
  // y grows downwards, so the offset is added.
  const UIRect scoreShadow = TextRectOf("Score");
  rects.push_back(
      Grown({scoreShadow.x, scoreShadow.y + 8 * float(width) / 1080, scoreShadow.width, scoreShadow.height}, 4));
  int strays = 0;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (std::any_of(rects.begin(), rects.end(), [&](const UIRect& r) { return Inside(r, x, y); })) continue;
      // Two levels of difference are let pass as rounding; anything more counts as a stray pixel.
      if (Difference(shown.At(x, y), scene.At(x, y)) > 2) ++strays;
    }
  EXPECT_EQ(strays, 0);
}

// The two sizes differ in scale and in shape, about 1.78 and 2.17 times as high as wide. The names
// become part of the test names, so they keep to letters and digits.
INSTANTIATE_TEST_SUITE_P(Phones, InterfaceLookTest,
                         ::testing::Values(LookCase{"Small540x960", 540, 960}, LookCase{"Tall1080x2340", 1080, 2340}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
