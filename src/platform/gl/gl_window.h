#pragma once

#include <string>

#include "platform/input.h"

struct GLFWwindow;

namespace Engine {

// Edges of the framebuffer the system draws over (a phone's notch, its home bar), in its pixels.
struct SafeInsets {
  float left = 0, top = 0, right = 0, bottom = 0;
};

struct WindowOptions {
  int width = 540;  // window size in screen units; the framebuffer may have more pixels
  int height = 960;
  const char* title = "Cornerline";
  bool vsync = true;
};

// A GLFW window with an OpenGL ES 2.0 context made through EGL, and what the player did to it
// since it was last asked. On the web (web_gl_window.cpp) it is the page's canvas: its buffer
// follows the canvas's size on the page, and touch and mouse come from the browser's own events.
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
  // The desktop has no notches: all zero there.
  SafeInsets SafeArea() const;

  // What the primary pointer (mouse button, touch, space bar) did since the last call, and where
  // it is, in framebuffer pixels from the top left.
  PointerFrame TakePointer();
  // The window lost focus since the last call.
  bool TakeFocusLost();

 private:
  // The platform's event callbacks, which each build defines beside its window.
  friend struct GlWindowEvents;

  void Press(Vec2 at, bool down);

  GLFWwindow* window = nullptr;
  PointerFrame pointer;  // events since the last take; held is the state now
  bool focusLost = false;
  long primaryTouch = -1;  // the finger that is the pointer, on the web; -1 for none
};

}  // namespace Engine
