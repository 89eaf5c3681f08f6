#include <GLFW/glfw3.h>

#include "platform/gl/system_clipboard.h"

namespace Engine {

// GLFW's clipboard belongs to the process, not to a window, and reports no failure of its own.
void SystemClipboard::Copy(const std::string& text) {
  glfwSetClipboardString(nullptr, text.c_str());
  outcome = {CopyState::Copied};
}

CopyOutcome SystemClipboard::LastCopy() { return outcome; }

}  // namespace Engine
