#include "platform/gl/gl_window.h"

// What the desktop window and the page's canvas share: the pointer as the frames read it.
namespace Engine {

PointerFrame GlWindow::TakePointer() {
  const PointerFrame taken = pointer;
  pointer.wentDown = pointer.wentUp = false;
  return taken;
}

bool GlWindow::TakeFocusLost() {
  const bool lost = focusLost;
  focusLost = false;
  return lost;
}

// A release goes where it happened too, so a tap lands where the pointer was let go.
void GlWindow::Press(Vec2 at, bool down) {
  pointer.position = at;
  (down ? pointer.wentDown : pointer.wentUp) = true;
  pointer.held = down;
}

}  // namespace Engine
