/*
 * Checks the backend that runs a world without a window: scripted taps and presses have to reach
 * the input in the right frame and place, the clock has to follow the fixed frame time, and
 * shutdown and screen size have to reach the world. Small components write down what the input
 * says in each Update, and the tests compare their lists. The recorders hold references, so a list
 * has to outlive the last frame run.
 */
#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/ui/ui_system.h"
#include "support/world_fixture.h"

namespace {

// Notes the frames in which its object saw the pointer go down.
class TapRecorder : public Engine::Component {
 public:
  explicit TapRecorder(std::vector<std::uint64_t>& frames_) : frames(frames_) {}
  void Update(float) override {
    if (GetWorld().GetInput().PointerWentDown()) frames.push_back(GetWorld().FrameCount());
  }

 private:
  std::vector<std::uint64_t>& frames;
};

class HeadlessBackendTest : public Testing::WorldTest {
 protected:
  std::vector<std::uint64_t> tapFrames;
};

TEST_F(HeadlessBackendTest, ScriptedTapsArriveInTheirFramesAndOnlyThere) {
  world.CreateObject("recorder").AddComponent<TapRecorder>(tapFrames);
  Engine::HeadlessBackend backend(world);
  backend.TapInFrame(3);
  backend.TapInFrame(5);
  // The source is asked before the coming frame is counted: it says yes at a count of 7, and the
  // tap lands in frame 8.
  backend.SetTapSource([](Engine::World& w) { return w.FrameCount() + 1 == 8; });
  backend.RunFrames(2);
  backend.TapNextFrame();  // frame 3 again: one tap, not two
  backend.RunSeconds(10.0 / 60.0);
  EXPECT_EQ(tapFrames, (std::vector<std::uint64_t>{3, 5, 8}));
  EXPECT_EQ(world.FrameCount(), 12u);
  EXPECT_NEAR(world.Time(), 12.0 / 60.0, 1e-6) << "a fixed frame time drives the clock";
}

TEST_F(HeadlessBackendTest, ShuttingDownTellsTheGameItLostFocus) {
  int notices = 0;
  world.FocusLost.Subscribe(Engine::HandlerKey::Tagged(this, 0), [&] { ++notices; });
  Engine::HeadlessBackend backend(world);
  backend.RunFrames(1);
  EXPECT_EQ(notices, 0);
  backend.Shutdown();
  EXPECT_EQ(notices, 1);
}

// Notes the pointer as each frame's Update saw it: "down held up @x,y".
class PointerRecorder : public Engine::Component {
 public:
  explicit PointerRecorder(std::vector<std::string>& lines_) : lines(lines_) {}
  void Update(float) override {
    const Engine::Input& input = GetWorld().GetInput();
    std::string line = std::string(input.PointerWentDown() ? "down " : "") + (input.PointerHeld() ? "held " : "") +
                       (input.PointerWentUp() ? "up " : "");
    // An idle frame adds an empty line, so the list keeps one entry per frame and its positions
    // can be compared.
    if (!line.empty()) line += "@" + std::to_string(static_cast<int>(input.PointerX())) + "," +
                               std::to_string(static_cast<int>(input.PointerY()));
    lines.push_back(line);
  }

 private:
  std::vector<std::string>& lines;
};

TEST_F(HeadlessBackendTest, ScriptedPointersGoDownAndUpWhereTheyAreSent) {
  std::vector<std::string> lines;
  world.CreateObject("recorder").AddComponent<PointerRecorder>(lines);
  Engine::HeadlessBackend backend(world);
  backend.TapAt({10, 20});
  backend.Step();
  // A tap without a place, and no pointer held, goes to the centre of the default 1080 by 1920
  // screen, which is 540, 960.
  backend.TapNextFrame();
  backend.Step();
  backend.PressAt({30, 40});
  backend.RunFrames(2);
  backend.TapNextFrame();  // the held pointer goes down again where it is
  backend.Step();
  backend.ReleaseAt({50, 60});
  backend.RunFrames(2);
  EXPECT_EQ(lines, (std::vector<std::string>{"down up @10,20", "down up @540,960", "down held @30,40", "held @30,40",
                                             "down held @30,40", "up @50,60", ""}));
}

TEST_F(HeadlessBackendTest, TheInterfaceIsLaidOutOnAPhoneScreenUnlessToldOtherwise) {
  Engine::HeadlessBackend phone(world);
  EXPECT_EQ(world.System<Engine::UISystem>().Screen(), (Engine::ScreenInfo{1080, 1920}));
  // Made over the same world, so its screen replaces the one the first backend set.
  Engine::HeadlessBackend tablet(world, Engine::HeadlessBackend::DefaultFrameTime, {1536, 2048});
  EXPECT_EQ(world.System<Engine::UISystem>().Screen(), (Engine::ScreenInfo{1536, 2048}));
  EXPECT_EQ(tablet.ScreenCentre(), Engine::Vec2(768, 1024));
}

}  // namespace
