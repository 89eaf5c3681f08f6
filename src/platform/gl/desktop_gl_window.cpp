/*
 * Opens a GLFW window with an OpenGL ES 2.0 context and turns its callbacks into presses, pointer
 * positions and a lost-focus flag on the GlWindow. Open has to succeed before the other calls,
 * since they use the window it creates. Input arrives during PollEvents: GLFW calls the static
 * handlers, which find their GlWindow through the window's user pointer. Positions are handed on
 * in framebuffer pixels, the unit FramebufferSize reports.
 */
#include "platform/gl/gl_window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>

namespace Engine {

namespace {

// Shared by the whole process, because GLFW's error callback is given no window; Open appends it
// to its own messages.
std::string lastGlfwError;

void OnGlfwError(int code, const char* description) {
  char text[512];
  std::snprintf(text, sizeof text, "GLFW error %d: %s", code, description ? description : "");
  lastGlfwError = text;
}

// Null until Open has set the user pointer, which is why each handler checks the result.
GlWindow* Owner(GLFWwindow* window) { return static_cast<GlWindow*>(glfwGetWindowUserPointer(window)); }

// GLFW gives the cursor in window units, which differ from pixels on scaled displays. With a
// window 800 wide and a framebuffer 1600 wide, x = 100 becomes 200. A zero-sized window leaves the
// value unscaled rather than dividing by zero.
Vec2 CursorInPixels(GLFWwindow* window) {
  double cx = 0, cy = 0;
  glfwGetCursorPos(window, &cx, &cy);
  int width = 0, height = 0, fbWidth = 0, fbHeight = 0;
  glfwGetWindowSize(window, &width, &height);
  glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
  return {static_cast<float>(width > 0 ? cx * fbWidth / width : cx),
          static_cast<float>(height > 0 ? cy * fbHeight / height : cy)};
}

}  // namespace

struct GlWindowEvents {
  static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
  static void OnCursorMoved(GLFWwindow* window, double x, double y);
  static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
  static void OnFocus(GLFWwindow* window, int focused);
};

GlWindow::~GlWindow() {
  if (window) glfwDestroyWindow(window);
  glfwTerminate();
}

bool GlWindow::Open(const WindowOptions& options, std::string& error) {
  // GLFW accepts this before glfwInit, so a failing start can already leave its reason in
  // lastGlfwError.
  glfwSetErrorCallback(OnGlfwError);
  if (!glfwInit()) {
    error = "cannot start GLFW (is there a display?) " + lastGlfwError;
    return false;
  }
  // Hints affect only windows created afterwards, so they must all precede glfwCreateWindow.
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  // GLFW rejects a width or height below one, hence the lower bound.
  window = glfwCreateWindow(std::max(options.width, 1), std::max(options.height, 1), options.title, nullptr, nullptr);
  if (!window) {
    error = "cannot open an OpenGL ES 2.0 window through EGL: " + lastGlfwError;
    return false;
  }
  // Set before the callbacks, so that none of them runs without an owner.
  glfwSetWindowUserPointer(window, this);
  glfwSetMouseButtonCallback(window, GlWindowEvents::OnMouseButton);
  glfwSetCursorPosCallback(window, GlWindowEvents::OnCursorMoved);
  glfwSetKeyCallback(window, GlWindowEvents::OnKey);
  glfwSetWindowFocusCallback(window, GlWindowEvents::OnFocus);
  glfwMakeContextCurrent(window);
  // Applies to the current context, so it has to follow glfwMakeContextCurrent.
  glfwSwapInterval(options.vsync ? 1 : 0);
  return true;
}

void GlWindow::PollEvents() { glfwPollEvents(); }
void GlWindow::SwapBuffers() { glfwSwapBuffers(window); }
bool GlWindow::CloseRequested() const { return glfwWindowShouldClose(window) != 0; }
void GlWindow::FramebufferSize(int& width, int& height) const { glfwGetFramebufferSize(window, &width, &height); }
SafeInsets GlWindow::SafeArea() const { return {}; }

// Emscripten's GLFW would report a touch as the left button too, and the browser's copy of it as
// a mouse press frames later; the web build listens to the page's own events instead.
void GlWindowEvents::OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
  GlWindow* self = Owner(window);
  if (!self || button != GLFW_MOUSE_BUTTON_LEFT || (action != GLFW_PRESS && action != GLFW_RELEASE)) return;
  self->Press(CursorInPixels(window), action == GLFW_PRESS);
}

// Followed while the button is held, so a release lands where the pointer was let go.
void GlWindowEvents::OnCursorMoved(GLFWwindow* window, double /*x*/, double /*y*/) {
  GlWindow* self = Owner(window);
  // Moves without the button held are dropped; the position then stays where the last press or
  // release put it.
  if (self && self->pointer.held) self->pointer.position = CursorInPixels(window);
}

// The space bar taps the middle of the window. A held key repeats; only press and release count.
void GlWindowEvents::OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
  GlWindow* self = Owner(window);
  if (!self || key != GLFW_KEY_SPACE || (action != GLFW_PRESS && action != GLFW_RELEASE)) return;
  int width = 0, height = 0;
  glfwGetFramebufferSize(window, &width, &height);
  // Already in framebuffer pixels, so no scaling: 1600 by 900 gives a press at 800, 450.
  self->Press({static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f}, action == GLFW_PRESS);
}

void GlWindowEvents::OnFocus(GLFWwindow* window, int focused) {
  if (GlWindow* self = Owner(window); self && !focused) self->focusLost = true;
}

}  // namespace Engine
