#include <vector>

#include "platform/headless/headless_backend.h"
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

}  // namespace
