// Which element a tap lands on: the topmost raycast target in draw order, in a shown subtree that
// lets raycasts in.
#include <functional>

#include "platform/ui/fade_group.h"
#include "ui_fixture.h"

namespace {

using Engine::SceneObject;

class HitTestTest;

struct HitCase {
  const char* name;
  std::function<void(HitTestTest&)> change;
  const char* expected;  // what a tap at the button's centre hits
};

// A full-screen backdrop, a panel, a button on the panel and a caption over the button.
class HitTestTest : public Testing::UITest, public ::testing::WithParamInterface<HitCase> {
 public:
  Engine::Graphic& GraphicOf(const char* name) { return *Find(name).GetComponent<Engine::Graphic>(); }
  Engine::FadeGroup& AddFadeGroup(const char* name) { return Find(name).AddComponent<Engine::FadeGroup>(); }
  void Hide(const char* name) { Find(name).SetActive(false); }
  void AddOverlayCanvas(int sortOrder) { MakeImage("Overlay", MakeCanvas("OverlayCanvas", sortOrder)); }
  // An element on the button, shown and hit-tested before its image comes.
  void AddImageLate(const char* name) {
    SceneObject& element = MakeRect(name, Find("Button"), {.size = {100, 100}});
    HitAt({540, 960});
    element.AddComponent<Engine::Image>();
  }

 protected:
  void SetUp() override {
    SceneObject& canvas = MakeCanvas();
    MakeImage("Backdrop", canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
    SceneObject& panel = MakeImage("Panel", canvas, {.size = {800, 800}}).Object();
    SceneObject& button = MakeButton("Button", panel, {.size = {300, 150}}).Object();
    MakeRect("Caption", button, {.size = {200, 60}}).AddComponent<Engine::Label>().SetText("PLAY");
  }
};

TEST_P(HitTestTest, TheTopmostTargetInDrawOrderIsHit) {
  GetParam().change(*this);
  EXPECT_EQ(HitAt({540, 960}), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HitTestTest,
    ::testing::Values(
        // Labels let taps through unless asked; a child is drawn over its parent.
        HitCase{"ChildOverParentAndLabelsPassTaps", [](HitTestTest&) {}, "Button"},
        HitCase{"LabelAsATarget", [](HitTestTest& t) { t.GraphicOf("Caption").SetRaycastTarget(true); }, "Caption"},
        HitCase{"NoTargetFallsThrough", [](HitTestTest& t) { t.GraphicOf("Button").SetRaycastTarget(false); }, "Panel"},
        HitCase{"HiddenSubtreeIsNotHit", [](HitTestTest& t) { t.Hide("Panel"); }, "Backdrop"},
        HitCase{"GroupThatLetsRaycastsThrough", [](HitTestTest& t) { t.AddFadeGroup("Panel").SetBlocksRaycasts(false); },
                "Backdrop"},
        HitCase{"InvisibleGroupStillCatches", [](HitTestTest& t) { t.AddFadeGroup("Panel").SetAlpha(0); }, "Button"},
        HitCase{"HigherCanvasOnTop", [](HitTestTest& t) { t.AddOverlayCanvas(1); }, "Overlay"},
        HitCase{"EqualCanvasShownLaterOnTop", [](HitTestTest& t) { t.AddOverlayCanvas(0); }, "Overlay"},
        HitCase{"CanvasWithLowerOrderBelow", [](HitTestTest& t) { t.AddOverlayCanvas(-1); }, "Button"},
        HitCase{"ImageAddedToAShownElement", [](HitTestTest& t) { t.AddImageLate("Badge"); }, "Badge"},
        HitCase{"NothingLeft",
                [](HitTestTest& t) {
                  for (const char* name : {"Backdrop", "Panel", "Button"}) t.GraphicOf(name).SetRaycastTarget(false);
                },
                ""}),
    [](const auto& info) { return std::string(info.param.name); });

class PointerOverUITest : public Testing::UITest {};

// The runner asks whether a tap was over the interface; the answer is where the pointer was as
// the frame began, even when the tap's click hid what it landed on.
TEST_F(PointerOverUITest, TheInputAnswersFromTheHitTestAtTheFramesStart) {
  SceneObject& canvas = MakeCanvas();
  Engine::Button& button = MakeButton("Button", canvas, {.size = {200, 200}});
  button.OnClick.Subscribe(Engine::HandlerKey::Tagged(this, 0), [&] { button.Object().SetActive(false); });
  const Engine::Input& input = world.GetInput();

  backend.TapAt({50, 50});
  backend.Step();
  EXPECT_FALSE(input.IsPointerOverUI(0));
  backend.TapAt({540, 960});
  backend.Step();
  EXPECT_FALSE(button.Object().ActiveSelf()) << "the click ran within the frame";
  EXPECT_TRUE(input.IsPointerOverUI(0));
  backend.Step();
  EXPECT_FALSE(input.IsPointerOverUI(0)) << "no pointer, nothing under it";
}

}  // namespace
