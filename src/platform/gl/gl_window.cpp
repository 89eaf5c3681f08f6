#include "platform/gl/gl_window.h"

#define GLFW_INCLUDE_NONE
#include <GLFW/glfw3.h>

#include <algorithm>
#include <cstdio>

namespace Engine {

namespace {

std::string lastGlfwError;

void OnGlfwError(int code, const char* description) {
  char text[512];
  std::snprintf(text, sizeof text, "GLFW error %d: %s", code, description ? description : "");
  lastGlfwError = text;
}

GlWindow* Owner(GLFWwindow* window) { return static_cast<GlWindow*>(glfwGetWindowUserPointer(window)); }

}  // namespace

GlWindow::~GlWindow() {
  if (window) glfwDestroyWindow(window);
  glfwTerminate();
}

bool GlWindow::Open(const WindowOptions& options, std::string& error) {
  glfwSetErrorCallback(OnGlfwError);
  if (!glfwInit()) {
    error = "cannot start GLFW (is there a display?) " + lastGlfwError;
    return false;
  }
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  window = glfwCreateWindow(std::max(options.width, 1), std::max(options.height, 1), options.title, nullptr, nullptr);
  if (!window) {
    error = "cannot open an OpenGL ES 2.0 window through EGL: " + lastGlfwError;
    return false;
  }
  glfwSetWindowUserPointer(window, this);
  glfwSetMouseButtonCallback(window, OnMouseButton);
  glfwSetCursorPosCallback(window, OnCursorMoved);
  glfwSetKeyCallback(window, OnKey);
  glfwSetWindowFocusCallback(window, OnFocus);
  glfwMakeContextCurrent(window);
  glfwSwapInterval(options.vsync ? 1 : 0);
  return true;
}

void GlWindow::PollEvents() { glfwPollEvents(); }
void GlWindow::SwapBuffers() { glfwSwapBuffers(window); }
bool GlWindow::CloseRequested() const { return glfwWindowShouldClose(window) != 0; }
void GlWindow::FramebufferSize(int& width, int& height) const { glfwGetFramebufferSize(window, &width, &height); }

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

void GlWindow::CursorInPixels(float& x, float& y) const {
  double cx = 0, cy = 0;
  glfwGetCursorPos(window, &cx, &cy);
  int width = 0, height = 0, fbWidth = 0, fbHeight = 0;
  glfwGetWindowSize(window, &width, &height);
  glfwGetFramebufferSize(window, &fbWidth, &fbHeight);
  x = static_cast<float>(width > 0 ? cx * fbWidth / width : cx);
  y = static_cast<float>(height > 0 ? cy * fbHeight / height : cy);
}

// Emscripten's GLFW reports a touch as the left button, so one path serves mouse and finger.
void GlWindow::OnMouseButton(GLFWwindow* window, int button, int action, int /*mods*/) {
  GlWindow* self = Owner(window);
  if (!self || button != GLFW_MOUSE_BUTTON_LEFT || (action != GLFW_PRESS && action != GLFW_RELEASE)) return;
  self->CursorInPixels(self->pointer.position.x, self->pointer.position.y);
  const bool down = action == GLFW_PRESS;
  (down ? self->pointer.wentDown : self->pointer.wentUp) = true;
  self->pointer.held = down;
}

// Followed while the button is held, so a release lands where the pointer was let go.
void GlWindow::OnCursorMoved(GLFWwindow* window, double /*x*/, double /*y*/) {
  GlWindow* self = Owner(window);
  if (self && self->pointer.held) self->CursorInPixels(self->pointer.position.x, self->pointer.position.y);
}

// The space bar taps the middle of the window. A held key repeats; only press and release count.
void GlWindow::OnKey(GLFWwindow* window, int key, int /*scancode*/, int action, int /*mods*/) {
  GlWindow* self = Owner(window);
  if (!self || key != GLFW_KEY_SPACE || (action != GLFW_PRESS && action != GLFW_RELEASE)) return;
  int width = 0, height = 0;
  glfwGetFramebufferSize(window, &width, &height);
  self->pointer.position = {static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
  const bool down = action == GLFW_PRESS;
  (down ? self->pointer.wentDown : self->pointer.wentUp) = true;
  self->pointer.held = down;
}

void GlWindow::OnFocus(GLFWwindow* window, int focused) {
  if (GlWindow* self = Owner(window); self && !focused) self->focusLost = true;
}

}  // namespace Engine
