// The desktop's clipboard in a real window on a virtual display the test starts: what the game
// copies is what the system's clipboard then holds, as another program pasting would read it.
#include <GLFW/glfw3.h>
#include <gtest/gtest.h>

#include <string>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/gl/gl_window.h"
#include "platform/gl/system_clipboard.h"
#include "virtual_display.h"

namespace {

TEST(SystemClipboardTest, CopiesTextTheSystemThenHolds) {
#if defined(__SANITIZE_ADDRESS__)
  __lsan_disable();  // the GL driver keeps memory it never frees
#endif
  Testing::VirtualDisplay display;
  std::string why;
  if (!display.Start(400, 400, why)) GTEST_SKIP() << "no virtual display: " << why;
  Engine::GlWindow window;
  ASSERT_TRUE(window.Open({.width = 100, .height = 100, .vsync = false}, why)) << why;

  Engine::SystemClipboard clipboard;
  EXPECT_EQ(clipboard.LastCopy().state, Engine::CopyState::None);
  const std::string link = "http://127.0.0.1:8080/#replay=ATkwAAAAAAAAAAAAAAAAA9gEAzweHgBd52oI";
  clipboard.Copy(link);
  EXPECT_EQ(clipboard.LastCopy().state, Engine::CopyState::Copied);
  const char* held = glfwGetClipboardString(nullptr);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(std::string(held), link);
#if defined(__SANITIZE_ADDRESS__)
  __lsan_enable();
#endif
}

}  // namespace
