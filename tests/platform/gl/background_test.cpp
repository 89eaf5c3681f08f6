#include <gtest/gtest.h>

#include "platform/gl/gl_backend.h"
#include "platform/scene/world.h"

namespace {

struct Notices {
  int focusLost = 0;
  void Heard() { ++focusLost; }
};

// A page says it was left with both visibilitychange and pagehide; the game must save once per
// leave, and again after each return.
TEST(BackgroundTest, EachLeaveIsOneFocusLostNoticeHoweverOftenItIsSaid) {
  Engine::World world;
  Notices notices;
  world.FocusLost.Subscribe(&notices, &Notices::Heard);
  Engine::GlBackend backend(world, {});

  backend.Suspend();
  backend.Suspend();
  EXPECT_EQ(notices.focusLost, 1);
  backend.Resume();
  backend.Resume();
  backend.Suspend();
  EXPECT_EQ(notices.focusLost, 2);
}

}  // namespace
