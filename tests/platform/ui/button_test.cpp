// Buttons: what makes a click, the order its handlers run in, the pressed look and its spring
// back on the frame clock.
#include <string>
#include <vector>

#include "platform/ui/fade_group.h"
#include "ui_fixture.h"

namespace {

using Engine::Button;
using Engine::SceneObject;
using Engine::Vec2;
using Testing::SameRect;

// Two buttons side by side on a canvas, each noting its clicks.
class ButtonTest : public Testing::UITest {
 protected:
  // SetUp fills these in. They point at objects of the scene and own nothing.
  SceneObject* canvas = nullptr;
  Button* left = nullptr;
  Button* right = nullptr;
  // One journal for all handlers, so that its order shows the order they ran in; a test may let
  // other components write to it as well.
  std::vector<std::string> clicks;

  void SetUp() override {
    canvas = &MakeCanvas();
    left = &MakeButton("Left", *canvas, {.position = {-200, 0}, .size = {300, 200}});
    right = &MakeButton("Right", *canvas, {.position = {200, 0}, .size = {300, 200}});
    // Tags 0 and 1 are taken here, and tests that subscribe more handlers go on from 2.
    left->OnClick.Subscribe(Engine::HandlerKey::Tagged(this, 0), [this] { clicks.push_back("Left"); });
    right->OnClick.Subscribe(Engine::HandlerKey::Tagged(this, 1), [this] { clicks.push_back("Right"); });
  }
};

struct GestureCase {
  // Becomes the last part of the test's name, so it must be unique and free of spaces and
  // punctuation.
  const char* name;
  // As with upOn, "" stands for the empty screen.
  const char* downOn;
  const char* upOn;  // "" for the empty screen
  std::vector<std::string> clicks;
};

class ButtonGestureTest : public ButtonTest, public ::testing::WithParamInterface<GestureCase> {
 protected:
  Vec2 Point(const std::string& name) { return name.empty() ? Vec2{540, 100} : CentreOf(name); }
};

// A click is a release over the button the pointer went down on, frames apart or not.
TEST_P(ButtonGestureTest, AClickIsDownAndUpOverTheSameButton) {
  const GestureCase& c = GetParam();
  backend.PressAt(Point(c.downOn));
  backend.Step();
  backend.RunFrames(3);
  EXPECT_TRUE(clicks.empty()) << "holding clicks nothing";
  backend.ReleaseAt(Point(c.upOn));
  backend.Step();
  EXPECT_EQ(clicks, c.clicks);
  EXPECT_EQ(UI().PressedButton(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Gestures, ButtonGestureTest,
                         ::testing::Values(GestureCase{"SameButton", "Left", "Left", {"Left"}},
                                           GestureCase{"DownOnOneUpOnAnother", "Left", "Right", {}},
                                           GestureCase{"UpOffTheButton", "Right", "", {}},
                                           GestureCase{"DownOffAnyButton", "", "Right", {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, HandlersRunInTheOrderTheySubscribedOncePerClick) {
  left->OnClick.Subscribe(Engine::HandlerKey::Tagged(this, 2), [this] { clicks.push_back("second"); });
  left->OnClick.Subscribe(Engine::HandlerKey::Tagged(this, 3), [this] { clicks.push_back("third"); });
  TapOn("Left");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "second", "third"}));
  left->Press();
  EXPECT_EQ(clicks.size(), 6u) << "a press from code runs the same handlers";
}

TEST_F(ButtonTest, AClickActsBeforeTheFramesUpdatesAndItsReloadWaitsForTheFramesEnd) {
  struct Watcher : Engine::Component {
    // Points at the fixture's clicks, so that updates and clicks land in one list and their order
    // can be compared.
    std::vector<std::string>* journal = nullptr;
    void Update(float) override { journal->push_back("update"); }
  };
  world.RegisterScene("Next", [](Engine::World&) {});
  world.CreateObject("Watcher").AddComponent<Watcher>().journal = &clicks;
  left->OnClick.Subscribe(Engine::HandlerKey::Tagged(this, 2), [this] { world.LoadScene("Next"); });
  backend.Step();
  // Drops the update noted by the step before, which leaves the tap's own frame. LoadScene is
  // called before the updates, yet "update" still appears after the click: the old scene lives on
  // to the frame's end.
  clicks.clear();
  TapOn("Left");
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "update"}));
  EXPECT_EQ(world.ActiveSceneName(), "Next");
}

TEST_F(ButtonTest, ControlsThatMayNotReactCatchTapsButNeverClick) {
  left->SetInteractable(false);
  // Left is switched off on the button itself, Right through a group on its object; both ways must
  // behave alike.
  Find("Right").AddComponent<Engine::FadeGroup>().SetInteractable(false);
  for (const char* name : {"Left", "Right"}) {
    backend.PressAt(CentreOf(name));
    backend.Step();
    EXPECT_EQ(UI().PressedButton(), nullptr) << name;
    // The pointer still counts as over the interface, so code that asks this can keep such a tap
    // from acting on what lies beneath.
    EXPECT_TRUE(world.GetInput().IsPointerOverUI(0)) << name;
    backend.ReleaseAt(CentreOf(name));
    backend.Step();
  }
  left->Press();
  right->Press();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(ButtonTest, LettingGoOfAHeldButtonByHidingItOrSwitchingItOffClicksNothing) {
  backend.PressAt(CentreOf("Left"));
  backend.Step();
  left->Object().SetActive(false);
  EXPECT_FALSE(left->IsPressed());
  // Shown again before the release, so the pointer goes up over the visible button it went down
  // on. There is still no click, because hiding the button dropped the press.
  left->Object().SetActive(true);
  backend.ReleaseAt(CentreOf("Left"));
  backend.Step();

  backend.PressAt(CentreOf("Right"));
  backend.Step();
  right->SetInteractable(false);
  right->SetInteractable(true);
  backend.ReleaseAt(CentreOf("Right"));
  backend.Step();
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(right->IsPressed());
}

TEST_F(ButtonTest, AFailingHandlerIsLoggedAndTheFrameGoesOn) {
  left->OnClick.Subscribe(Engine::HandlerKey::Tagged(this, 2), [] { throw std::runtime_error("no screen"); });
  left->OnClick.Subscribe(Engine::HandlerKey::Tagged(this, 3), [this] { clicks.push_back("after"); });
  TapOn("Left");
  TapOn("Right");
  // The throw ends this click's round of handlers, so "after" is missing. The entry Left noted
  // before it stays, and the next tap on Right works as usual.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Right"}));
  EXPECT_EQ(log.Texts(Engine::LogLevel::Error), std::vector<std::string>{"OnClick of \"Left\" failed: no screen"});
}

// Held: shrunk about its pivot, darker (its label too) and showing the pressed sprite at once.
// Let go: back to rest over 0.12 s of frame time, easing out.
TEST_F(ButtonTest, ThePressedLookSpringsBackByTheFrameClock) {
  Engine::Image& image = *left->Object().GetComponent<Engine::Image>();
  image.SetColor({1, 0.5f, 0, 1});
  const Engine::SpriteId normal{0}, pressed{1};
  image.SetSprite(normal);
  image.SetPressedSprite(pressed);
  MakeRect("Caption", left->Object(), {.size = {200, 60}}).AddComponent<Engine::Label>().SetText("GO");
  const Engine::UIRect rest = ScreenRectOf("Left");
  // Reads the draw list anew at each call, so the same helper shows the latest frame. Item 0 is
  // the button's image and item 1 its caption.
  const auto drawn = [&](std::size_t index) { return UI().DrawList().Items()[index]; };

  backend.PressAt(CentreOf("Left"));
  backend.Step();
  EXPECT_TRUE(left->IsPressed());
  // Shrunk to 0.94: 300 * 0.94 = 282 and 200 * 0.94 = 188. The 18 and 12 lost are split evenly
  // between opposite sides, hence 9 and 6.
  EXPECT_TRUE(SameRect(ScreenRectOf("Left"), {rest.x + 9, rest.y + 6, 282, 188}));
  EXPECT_EQ(drawn(0).top, Engine::Color(0.9f, 0.45f, 0, 1));
  EXPECT_EQ(drawn(0).sprite, pressed);
  EXPECT_EQ(drawn(1).top, Engine::Color(0.9f, 0.9f, 0.9f, 1)) << "the caption darkens with its button";
  backend.RunFrames(10);
  EXPECT_FLOAT_EQ(left->LookAmount(), 1) << "it stays down while held";

  backend.ReleaseAt(CentreOf("Left"));
  backend.Step();
  EXPECT_FALSE(left->IsPressed());
  EXPECT_EQ(drawn(0).sprite, normal);
  std::vector<float> amounts;
  // The cap of 20 turns a look that never settles into a failed size check instead of an endless
  // loop.
  while (left->LookAmount() > 0 && amounts.size() < 20) {
    backend.Step();
    amounts.push_back(left->LookAmount());
  }
  // 0.12 s is 7.2 frames of 1/60 s: seven frames on the way, at rest in the eighth.
  ASSERT_EQ(amounts.size(), 8u);
  // The frame of the release leaves the look at 1, and n frames later (1 - n/7.2)^3 of it is left.
  // The seventh still has (0.2/7.2)^3, about 0.00002, so the loop above needs an eighth to reach
  // 0.
  EXPECT_NEAR(amounts[0], 0.6385f, 1e-3) << "(1 - 1/7.2)^3: quick at first";
  // Read from the back the amounts must not fall, which means that the look never grows again on
  // its way to rest.
  EXPECT_TRUE(std::is_sorted(amounts.rbegin(), amounts.rend()));
  EXPECT_TRUE(SameRect(ScreenRectOf("Left"), rest));
  EXPECT_EQ(drawn(0).top, Engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(left->GetTransform().LocalScale(), Engine::Vec3::One()) << "the look never touches the Transform";
}

}  // namespace
