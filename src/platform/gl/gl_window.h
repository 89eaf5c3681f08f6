#pragma once

#include <string>

#include "platform/input.h"

struct GLFWwindow;

namespace Engine {

struct WindowOptions {
  int width = 540;  // window size in screen units; the framebuffer may have more pixels
  int height = 960;
  const char* title = "Cornerline";
  bool vsync = true;
};

// A GLFW window with an OpenGL ES 2.0 context made through EGL, and what the player did to it
// since it was last asked. Only what Emscripten's GLFW also offers is used.
class GlWindow {
 public:
  GlWindow() = default;
  ~GlWindow();
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;

  // Opens the window and makes its context current; on failure sets error and returns false.
  bool Open(const WindowOptions& options, std::string& error);
  bool IsOpen() const { return window != nullptr; }

  void PollEvents();
  void SwapBuffers();
  bool CloseRequested() const;
  void FramebufferSize(int& width, int& height) const;

  // What the primary pointer (mouse button, touch, space bar) did since the last call, and where
  // it is, in framebuffer pixels from the top left.
  PointerFrame TakePointer();
  // The window lost focus since the last call.
  bool TakeFocusLost();

 private:
  static void OnMouseButton(GLFWwindow* window, int button, int action, int mods);
  static void OnCursorMoved(GLFWwindow* window, double x, double y);
  static void OnKey(GLFWwindow* window, int key, int scancode, int action, int mods);
  static void OnFocus(GLFWwindow* window, int focused);
  void CursorInPixels(float& x, float& y) const;

  GLFWwindow* window = nullptr;
  PointerFrame pointer;  // events since the last take; held is the state now
  bool focusLost = false;
};

}  // namespace Engine
