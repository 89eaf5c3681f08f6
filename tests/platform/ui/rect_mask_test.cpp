// A mask clips its subtree to its rect on the screen: what is drawn and what is hit.
#include <string>
#include <vector>

#include "platform/ui/rect_mask.h"
#include "ui_fixture.h"

namespace {

using Engine::SceneObject;
using Engine::UIDrawItem;
using Engine::UIRect;
using Testing::SameRect;

// On the 1080 x 1920 reference screen (a canvas unit a pixel): a backdrop that takes taps, and a
// 400 x 400 window in the middle (screen x 340..740, y 760..1160) with a tile inside it, one across
// its right edge and one wholly outside it.
class RectMaskTest : public Testing::UITest {
 protected:
  void SetUp() override {
    SceneObject& canvas = MakeCanvas();
    MakeImage("Backdrop", canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    window = &MakeImage("Window", canvas, {.size = {400, 400}}).Object();
    window->AddComponent<Engine::RectMask>();
    MakeImage("Inside", *window, {.size = {100, 100}});
    MakeImage("Across", *window, {.position = {200, 0}, .size = {100, 100}});
    MakeImage("Outside", *window, {.position = {400, 0}, .size = {100, 100}});
  }

  const UIDrawItem* Drawn(const std::string& name) {
    for (const UIDrawItem& item : UI().DrawList().Items())
      if (item.graphic->Object().Name() == name) return &item;
    return nullptr;
  }

  SceneObject* window = nullptr;
};

TEST_F(RectMaskTest, ItsSubtreeIsClippedToItsRectAndWhatLiesWhollyOutsideIsNotListed) {
  const UIRect windowOnScreen{340, 760, 400, 400};
  for (const char* name : {"Inside", "Across"}) {
    const UIDrawItem* item = Drawn(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_TRUE(item->clipped) << name;
    EXPECT_TRUE(SameRect(item->clip, windowOnScreen)) << name;
  }
  EXPECT_EQ(Drawn("Outside"), nullptr);
  ASSERT_NE(Drawn("Window"), nullptr);
  EXPECT_FALSE(Drawn("Window")->clipped) << "the mask's own graphic is not clipped";
  EXPECT_FALSE(Drawn("Backdrop")->clipped);
}

// A label's shadow is drawn with the label, so it is clipped with it.
TEST_F(RectMaskTest, NestedMasksClipToWhereTheyOverlapAndTextIsClippedWithItsShadow) {
  SceneObject& inner = MakeRect("Inner", *window, {.position = {200, 200}, .size = {400, 400}});
  inner.AddComponent<Engine::RectMask>();
  Engine::Label& label = MakeRect("Caption", inner, {.size = {300, 60}}).AddComponent<Engine::Label>();
  label.SetText("PERFECT");
  label.SetShadow({0, 0, 0, 0.5f}, {4, -4});

  int clippedItems = 0;
  for (const UIDrawItem& item : UI().DrawList().Items()) {
    if (item.graphic != &label) continue;
    ++clippedItems;
    EXPECT_TRUE(item.clipped);
    EXPECT_TRUE(SameRect(item.clip, {540, 760, 200, 200})) << "the inner window's lower left quarter of the outer";
  }
  EXPECT_EQ(clippedItems, 2);
}

// A tap on the part of a tile that the mask cuts off reaches what lies below, as if the tile
// ended at the window's edge.
TEST_F(RectMaskTest, NothingOutsideTheMaskTakesATap) {
  EXPECT_EQ(HitAt({720, 960}), "Across") << "inside the window";
  EXPECT_EQ(HitAt({760, 960}), "Backdrop") << "the tile's part beyond the window";
  EXPECT_EQ(HitAt({940, 960}), "Backdrop") << "the tile wholly outside";
}

// A wipe: the mask's upper anchor rises from the bottom edge over a picture pinned to that edge,
// and the clip follows the mask as it moves (a clip kept from an earlier layout would show the
// picture, or let it take taps, too early).
TEST_F(RectMaskTest, AWipeRevealsTheSubtreeAsTheMaskGrows) {
  SceneObject& wipe = MakeRect("Wipe", Find("Canvas"), {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .size = {0, 0}});
  wipe.AddComponent<Engine::RectMask>();
  MakeImage("Picture", wipe,
            {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .size = {1080, 1920}});
  EXPECT_EQ(Drawn("Picture"), nullptr) << "a mask of no height shows nothing";
  EXPECT_EQ(UI().DumpJson().find("Picture"), std::string::npos) << "nor do the tools see it";
  EXPECT_EQ(HitAt({100, 1800}), "Backdrop");

  RectOf("Wipe").SetAnchorMax({1, 0.5f});
  ASSERT_NE(Drawn("Picture"), nullptr);
  EXPECT_TRUE(SameRect(Drawn("Picture")->clip, {0, 960, 1080, 960})) << "the lower half of the screen";
  EXPECT_EQ(HitAt({100, 1000}), "Picture");
  EXPECT_EQ(HitAt({100, 900}), "Backdrop") << "above the wipe's edge the picture takes no tap yet";
}

}  // namespace
