// Scroll views: a drag moves the content and is no click, a release lets it glide to a stop, and
// past an end it springs back; all of it on the frame clock.
#include "platform/ui/scroll_view.h"

#include <cmath>
#include <string>
#include <vector>

#include "ui_fixture.h"

namespace {

using Engine::ScrollView;
using Engine::SceneObject;
using Engine::Vec2;

constexpr float ViewportHeight = 1000;
constexpr float RowHeight = 250;
constexpr int Rows = 10;  // 2500 units of content: 1500 to scroll

// A viewport in the middle of the screen (canvas scale 1) over a column of buttons hanging from
// its top, each noting its clicks.
class ScrollViewTest : public Testing::UITest {
 protected:
  ScrollView* view = nullptr;
  std::vector<std::string> clicks;

  void SetUp() override {
    SceneObject& canvas = MakeCanvas();
    Engine::Image& viewport = MakeImage("Viewport", canvas, {.size = {800, ViewportHeight}});
    viewport.SetColor({0, 0, 0, 0});
    view = &viewport.Object().AddComponent<ScrollView>();
    SceneObject& content = MakeRect("Content", viewport.Object(),
                                    {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .pivot = {0.5f, 1},
                                     .size = {800, RowHeight * Rows}});
    view->content = content.GetComponent<Engine::RectTransform>();
    for (int i = 0; i < Rows; ++i) {
      const std::string name = "Row" + std::to_string(i);
      Engine::Button& row = MakeButton(name, content,
                                       {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1},
                                        .position = {0, -RowHeight * (static_cast<float>(i) + 0.5f)},
                                        .size = {700, 200}});
      row.OnClick.Subscribe(Engine::HandlerKey::Tagged(this, i), [this, name] { clicks.push_back(name); });
    }
  }

  // The finger goes down at a point, moves by `by` in `steps` frames, and stays down.
  void Drag(Vec2 from, Vec2 by, int steps) {
    backend.PressAt(from);
    backend.Step();
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      backend.MoveTo({from.x + by.x * t, from.y + by.y * t});
      backend.Step();
    }
  }
  void Release() {
    backend.ReleaseAt(world.GetInput().PointerPosition());
    backend.Step();
  }
};

struct TapCase {
  const char* name;
  Vec2 wander;  // how far the finger moves between down and up, screen pixels
  bool clicks;
};

class ScrollViewTapTest : public ScrollViewTest, public ::testing::WithParamInterface<TapCase> {};

// A finger that stays within the threshold taps; one that goes further drags, even when it comes
// back over the button it went down on.
TEST_P(ScrollViewTapTest, APressThatWandersFarIsNoClick) {
  const TapCase& c = GetParam();
  const Vec2 start = CentreOf("Row1");
  Drag(start, c.wander, 4);
  if (!c.clicks) {
    EXPECT_TRUE(view->IsDragging());
  }
  backend.MoveTo(start);
  backend.Step();
  Release();
  EXPECT_EQ(clicks, c.clicks ? std::vector<std::string>{"Row1"} : std::vector<std::string>{});
  EXPECT_FALSE(view->IsDragging());
}

INSTANTIATE_TEST_SUITE_P(Wanders, ScrollViewTapTest,
                         ::testing::Values(TapCase{"Still", {0, 0}, true},
                                           TapCase{"WithinThreshold", {6, -ScrollView::DragThreshold + 2}, true},
                                           TapCase{"UpAndBack", {0, -120}, false},
                                           TapCase{"DownAndBack", {0, 60}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once a drag, the content follows the finger one to one, from where the drag began.
TEST_F(ScrollViewTest, ADragMovesTheContentWithTheFinger) {
  const Vec2 start = CentreOf("Row2");
  Drag(start, {0, -100}, 5);  // crosses the threshold at its first step of 20
  const float afterFirst = view->ScrollOffset();
  EXPECT_NEAR(afterFirst, 80, 0.01f);
  const float rowY = CentreOf("Row2").y;
  backend.MoveTo({start.x, start.y - 400});
  backend.Step();
  EXPECT_NEAR(view->ScrollOffset(), afterFirst + 300, 0.01f);
  EXPECT_NEAR(CentreOf("Row2").y, rowY - 300, 0.01f) << "the rows move with the content";
}

// A flick glides on after the release, slower every frame, and comes to rest inside the ends.
TEST_F(ScrollViewTest, AFlickGlidesOnAndStops) {
  Drag(CentreOf("Row3"), {0, -300}, 6);  // 50 pixels a frame: 3000 a second
  Release();
  const float released = view->ScrollOffset();
  ASSERT_TRUE(view->IsMoving());
  float speed = std::fabs(view->Velocity());
  EXPECT_GT(speed, 1000);
  for (int frame = 0; frame < 10; ++frame) {
    backend.Step();
    EXPECT_LT(std::fabs(view->Velocity()), speed) << "frame " << frame;
    speed = std::fabs(view->Velocity());
  }
  EXPECT_GT(view->ScrollOffset(), released + 200);
  backend.RunSeconds(5);
  EXPECT_FALSE(view->IsMoving());
  EXPECT_GE(view->ScrollOffset(), 0);
  EXPECT_LE(view->ScrollOffset(), view->MaxOffset());
  const float rest = view->ScrollOffset();
  backend.RunFrames(30);
  EXPECT_EQ(view->ScrollOffset(), rest);
}

// A finger on gliding content stops it where it is.
TEST_F(ScrollViewTest, ATouchCatchesAGlide) {
  Drag(CentreOf("Row3"), {0, -300}, 6);
  Release();
  backend.RunFrames(5);
  const Vec2 at{540, 960};
  backend.PressAt(at);
  backend.Step();
  const float caught = view->ScrollOffset();
  backend.RunFrames(20);
  EXPECT_FALSE(view->IsMoving());
  EXPECT_EQ(view->ScrollOffset(), caught);
}

struct EndCase {
  const char* name;
  float drag;  // screen pixels, + down
  float end;   // where the content comes to rest: 0 or MaxOffset
};

class ScrollViewEndTest : public ScrollViewTest, public ::testing::WithParamInterface<EndCase> {};

// Past an end the content lags the finger and springs back to that end once let go, without
// overshooting into the other direction.
TEST_P(ScrollViewEndTest, PastAnEndItSpringsBack) {
  const EndCase& c = GetParam();
  const float end = c.end < 0 ? view->MaxOffset() : c.end;
  view->SetScrollOffset(end);
  backend.Step();
  Drag({540, 960}, {0, c.drag}, 10);
  const float overshoot = std::fabs(view->ScrollOffset() - end);
  EXPECT_GT(overshoot, 20);
  EXPECT_LT(overshoot, std::fabs(c.drag) - ScrollView::DragThreshold - 1) << "the give stiffens";
  Release();
  const float side = view->ScrollOffset() - end;
  for (int frame = 0; frame < 60 && view->IsMoving(); ++frame) {
    backend.Step();
    EXPECT_GE((view->ScrollOffset() - end) * side, 0) << "no overshoot, frame " << frame;
  }
  EXPECT_FALSE(view->IsMoving()) << "settled within a second";
  EXPECT_EQ(view->ScrollOffset(), end);
}

INSTANTIATE_TEST_SUITE_P(Ends, ScrollViewEndTest,
                         ::testing::Values(EndCase{"Top", 400, 0}, EndCase{"Bottom", -400, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Content shorter than its viewport has nowhere to go: any drag comes back to the top.
TEST_F(ScrollViewTest, ShortContentStaysAtTheTop) {
  RectOf("Content").SetSizeDelta({800, 600});
  EXPECT_EQ(view->MaxOffset(), 0);
  Drag({540, 700}, {0, -300}, 5);
  Release();
  backend.RunSeconds(1);
  EXPECT_EQ(view->ScrollOffset(), 0);
}

}  // namespace
