// Where rects land on phones and tablets: the canvas fits the reference size into the safe area,
// and anchors, pivots, sizes and scales place everything inside it.
#include <string>

#include "ui_fixture.h"

namespace {

using Engine::ScreenInfo;
using Engine::UIRect;
using Engine::Vec2;
using Testing::SameRect;

struct ScreenCase {
  const char* name;
  ScreenInfo screen;
  float scale;
  UIRect canvas;  // canvas units
  // Screen pixels of: a box in the top-right corner, a panel stretched with margins, a box whose
  // lower-left corner (its pivot) sits at the centre.
  UIRect corner, panel, centre;
};

class ScreenShapeTest : public Testing::UITest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(ScreenShapeTest, AnchorsPivotAndSizeFollowTheCanvas) {
  const ScreenCase& c = GetParam();
  backend.SetScreen(c.screen);
  Engine::SceneObject& canvas = MakeCanvas();
  MakeRect("Corner", canvas, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .pivot = {1, 1}, .position = {-20, -30}, .size = {200, 100}});
  MakeRect("Panel", canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-100, -200}});
  MakeRect("Centre", canvas, {.pivot = {0, 0}, .size = {300, 150}});

  EXPECT_FLOAT_EQ(canvas.GetComponent<Engine::Canvas>()->Scale(), c.scale);
  EXPECT_TRUE(SameRect(canvas.GetComponent<Engine::Canvas>()->CanvasRect(), c.canvas));
  EXPECT_TRUE(SameRect(ScreenRectOf("Corner"), c.corner));
  EXPECT_TRUE(SameRect(ScreenRectOf("Panel"), c.panel));
  EXPECT_TRUE(SameRect(ScreenRectOf("Centre"), c.centre));
  // The rect in its own frame keeps the pivot at the origin, whatever the screen.
  EXPECT_TRUE(SameRect(RectOf("Corner").Rect(), {-200, -100, 200, 100}));
}

// 9:16 is the reference; a 9:21 phone is as wide and taller; a 3:4 tablet is limited by its
// height, so its canvas is wider than the reference.
INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenShapeTest,
    ::testing::Values(
        ScreenCase{"Phone9x16", {1080, 1920}, 1, {0, 0, 1080, 1920}, {860, 30, 200, 100}, {50, 100, 980, 1720},
                   {540, 810, 300, 150}},
        ScreenCase{"Phone9x21", {1080, 2520}, 1, {0, 0, 1080, 2520}, {860, 30, 200, 100}, {50, 100, 980, 2320},
                   {540, 1110, 300, 150}},
        ScreenCase{"Tablet3x4", {1536, 2048}, 2048.0f / 1920, {0, 0, 1440, 1920},
                   {1301.33f, 32, 213.33f, 106.67f}, {53.33f, 106.67f, 1429.33f, 1834.67f}, {768, 864, 320, 160}}),
    [](const auto& info) { return std::string(info.param.name); });

class LayoutTest : public Testing::UITest {};

TEST_F(LayoutTest, TheSafeAreaHoldsTheCanvasAndBackdropsReachTheEdges) {
  // A notched phone: the top and bottom insets leave 1170 x 2289 pixels of safe area.
  backend.SetScreen({.width = 1170, .height = 2532, .safeTop = 141, .safeBottom = 102});
  Engine::SceneObject& canvas = MakeCanvas();
  MakeRect("Content", canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  Engine::SceneObject& backdrop = MakeRect("Backdrop", canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  backdrop.GetComponent<Engine::RectTransform>()->SetExtendsToScreenEdges(true);
  MakeRect("Inner", backdrop, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  // Only a canvas's direct child can leave the safe area; deeper down the flag changes nothing.
  Engine::SceneObject& content = Find("Content");
  MakeRect("Deeper", content, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}})
      .GetComponent<Engine::RectTransform>()
      ->SetExtendsToScreenEdges(true);

  EXPECT_FLOAT_EQ(UI().CanvasScale(), 1170.0f / 1080);
  EXPECT_TRUE(SameRect(ScreenRectOf("Content"), {0, 141, 1170, 2289}));
  EXPECT_TRUE(SameRect(ScreenRectOf("Backdrop"), {0, 0, 1170, 2532}));
  EXPECT_TRUE(SameRect(ScreenRectOf("Inner"), {0, 0, 1170, 2532}));
  EXPECT_TRUE(SameRect(ScreenRectOf("Deeper"), {0, 141, 1170, 2289}));
  // Canvas units start at the safe area's bottom-left: the backdrop reaches below zero.
  EXPECT_TRUE(SameRect(RectOf("Backdrop").Rect(), {-540, -2532 / (1170.0f / 1080) / 2, 1080, 2532 / (1170.0f / 1080)}));
  EXPECT_EQ(RectOf("Content").CanvasCorners()[0], Vec2(0, 0));
}

TEST_F(LayoutTest, ScaleActsAboutThePivotAndChildrenInheritIt) {
  Engine::SceneObject& canvas = MakeCanvas();
  // A popup centred on the screen with a badge on its top-right corner, as a popup appears.
  Engine::SceneObject& popup = MakeRect("Popup", canvas, {.size = {600, 400}});
  MakeRect("Badge", popup, {.anchorMin = {1, 1}, .anchorMax = {1, 1}, .size = {100, 100}});
  EXPECT_TRUE(SameRect(ScreenRectOf("Popup"), {240, 760, 600, 400}));
  EXPECT_TRUE(SameRect(ScreenRectOf("Badge"), {790, 710, 100, 100}));

  popup.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_TRUE(SameRect(ScreenRectOf("Popup"), {390, 860, 300, 200}));
  EXPECT_TRUE(SameRect(ScreenRectOf("Badge"), {665, 835, 50, 50}));
  // Its own frame is not scaled: the scale lives in the placement.
  EXPECT_TRUE(SameRect(RectOf("Popup").Rect(), {-300, -200, 600, 400}));

  // A pivot at the bottom-left keeps that corner in place as the rect grows.
  Engine::SceneObject& bar = MakeRect("Bar", canvas, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {200, 50}});
  bar.GetTransform().SetLocalScale({2, 1, 1});
  EXPECT_TRUE(SameRect(ScreenRectOf("Bar"), {0, 1870, 400, 50}));

  // A quarter turn counter-clockwise about the centre stands the popup on its side.
  popup.GetTransform().SetLocalScale({1, 1, 1});
  RectOf("Popup").SetRotation(90);
  EXPECT_TRUE(SameRect(ScreenRectOf("Popup"), {340, 660, 400, 600}));
  EXPECT_TRUE(SameRect(ScreenRectOf("Badge"), {290, 610, 100, 100})) << "the corner turns to the top-left";
}

TEST_F(LayoutTest, EveryKindOfChangeMovesWhatDependsOnIt) {
  Engine::SceneObject& canvas = MakeCanvas();
  Engine::SceneObject& parent = MakeRect("Parent", canvas, {.size = {400, 400}});
  MakeRect("Child", parent, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {100, 100}});
  EXPECT_TRUE(SameRect(ScreenRectOf("Child"), {340, 1060, 100, 100}));

  RectOf("Parent").SetAnchoredPosition({100, 0});
  EXPECT_TRUE(SameRect(ScreenRectOf("Child"), {440, 1060, 100, 100}));
  RectOf("Parent").SetSizeDelta({200, 200});
  EXPECT_TRUE(SameRect(ScreenRectOf("Child"), {540, 960, 100, 100}));
  backend.SetScreen({2160, 3840});
  EXPECT_TRUE(SameRect(ScreenRectOf("Child"), {1080, 1920, 200, 200}));

  // Reparenting a shown object is announced; a hidden one is placed as if shown.
  Engine::SceneObject& other = MakeRect("Other", canvas, {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .size = {10, 10}});
  Find("Child").GetTransform().SetParent(&other.GetTransform());
  UI().MarkTreeChanged();
  EXPECT_TRUE(SameRect(ScreenRectOf("Child"), {0, 3640, 200, 200}));
  other.SetActive(false);
  RectOf("Other").SetAnchoredPosition({50, 0});
  EXPECT_TRUE(SameRect(ScreenRectOf("Child"), {100, 3640, 200, 200}));
}

}  // namespace

// A getter places its rect through the parents alone; the layout places the whole shown tree. Asked
// while a screen is filled in (parts shown and hidden, a scale, a backdrop to the screen's edges),
// both must put every element in the same place.
TEST_F(LayoutTest, AGetterPlacesAsTheLayoutOfTheShownTreeDoes) {
  backend.SetScreen({.width = 1080, .height = 2400, .safeTop = 90, .safeBottom = 60});
  Engine::SceneObject& canvas = MakeCanvas();
  MakeImage("Backdrop", canvas).Object().GetComponent<Engine::RectTransform>()->SetExtendsToScreenEdges(true);
  Engine::SceneObject& card = MakeRect("Card", canvas, {.position = {30, -40}, .size = {800, 900}});
  card.GetTransform().SetLocalScale({0.5f, 0.5f, 1});
  Engine::SceneObject& row = MakeRect("Row", card, {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {-40, 200}});
  MakeImage("Icon", row, {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .position = {60, 0}, .size = {80, 80}});
  MakeImage("Claim", row, {.anchorMin = {1, 0}, .anchorMax = {1, 1}, .pivot = {1, 0.5f}, .size = {300, -20}})
      .Object()
      .SetActive(false);

  const auto drawnAt = [this](const char* name) {
    for (const Engine::UIDrawItem& item : UI().DrawList().Items())
      if (&item.graphic->Object() == &Find(name)) return Engine::BoundsOf(item.screenFromLocal, item.localRect);
    return UIRect{};
  };
  for (const char* name : {"Backdrop", "Icon"}) {
    const UIRect asked = ScreenRectOf(name);
    EXPECT_TRUE(SameRect(asked, drawnAt(name))) << name;
  }
  // Shown in the middle of the filling in, and asked before anything draws.
  Find("Claim").SetActive(true);
  RectOf("Row").SetAnchoredPosition({0, -30});
  const UIRect claim = ScreenRectOf("Claim"), icon = ScreenRectOf("Icon");
  EXPECT_TRUE(SameRect(claim, drawnAt("Claim")));
  EXPECT_TRUE(SameRect(icon, drawnAt("Icon")));
}
