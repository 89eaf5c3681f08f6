#include "platform/gl/gl_window.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/html5_webgl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

// What the page tells the game (its pixel-ratio cap, its safe area) and shows for it.
EM_JS(double, cornerline_max_pixel_ratio, (), { return Module.maxPixelRatio > 0 ? Module.maxPixelRatio : 0; });
EM_JS(double, cornerline_safe_inset, (int edge), {
  const insets = Module.safeAreaInsets;
  const value = insets ? Number(insets[["left", "top", "right", "bottom"][edge]]) : 0;
  return isFinite(value) && value > 0 ? value : 0;
});
EM_JS(void, cornerline_show_game_error, (const char* text), {
  if (Module.onGameError) Module.onGameError(UTF8ToString(text));
});

namespace Engine {

namespace {

// The page's canvas (the page gives it this id and hands it to the runtime as Module.canvas).
constexpr const char* Canvas = "#canvas";
// A 3x phone would draw nine times the pixels of a 1x screen for a picture no one can tell from
// a 2x one; the page may set its own cap as Module.maxPixelRatio.
constexpr double DefaultMaxPixelRatio = 2.0;
// No touch is the primary pointer.
constexpr long NoTouch = -1;

// The canvas's CSS pixels to its buffer's pixels, which the frames work in.
Vec2 CssToBuffer(double x, double y) {
  double cssWidth = 0, cssHeight = 0;
  int width = 0, height = 0;
  emscripten_get_element_css_size(Canvas, &cssWidth, &cssHeight);
  emscripten_get_canvas_element_size(Canvas, &width, &height);
  const double sx = cssWidth > 0 ? width / cssWidth : 1.0;
  const double sy = cssHeight > 0 ? height / cssHeight : 1.0;
  return {static_cast<float>(x * sx), static_cast<float>(y * sy)};
}

// The canvas's buffer follows its size on the page, which changes with resizes and rotations.
void FitCanvasToPage() {
  double cssWidth = 0, cssHeight = 0;
  if (emscripten_get_element_css_size(Canvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
  const double cap = cornerline_max_pixel_ratio();
  const double ratio = std::clamp(emscripten_get_device_pixel_ratio(), 1.0, cap >= 1 ? cap : DefaultMaxPixelRatio);
  const int wantWidth = std::max(1, static_cast<int>(std::lround(cssWidth * ratio)));
  const int wantHeight = std::max(1, static_cast<int>(std::lround(cssHeight * ratio)));
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(Canvas, &width, &height);
  if (width != wantWidth || height != wantHeight) emscripten_set_canvas_element_size(Canvas, wantWidth, wantHeight);
}

}  // namespace

// The browser's events, each consumed (true) so that it makes no scroll, zoom or menu, and a touch
// makes no copy of itself as a mouse press: one tap is one press. They arrive between frames and
// are handled in the next.
struct GlWindowEvents {
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* data) {
    auto* self = static_cast<GlWindow*>(data);
    for (int i = 0; i < event->numTouches; ++i) {
      const EmscriptenTouchPoint& touch = event->touches[i];
      if (!touch.isChanged) continue;
      const Vec2 at = CssToBuffer(static_cast<double>(touch.targetX), static_cast<double>(touch.targetY));
      if (type == EMSCRIPTEN_EVENT_TOUCHSTART && self->primaryTouch == NoTouch && !self->pointer.held) {
        self->primaryTouch = touch.identifier;
        self->Press(at, true);
      } else if (touch.identifier == self->primaryTouch) {
        if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
          self->pointer.position = at;
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
          self->primaryTouch = NoTouch;
          self->Press(at, false);
        }
      }
    }
    return EM_TRUE;
  }

  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* data) {
    auto* self = static_cast<GlWindow*>(data);
    if (event->button != 0 || self->primaryTouch != NoTouch) return EM_FALSE;
    const Vec2 at = CssToBuffer(static_cast<double>(event->targetX), static_cast<double>(event->targetY));
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && !self->pointer.held) self->Press(at, true);
    else if (type == EMSCRIPTEN_EVENT_MOUSEUP && self->pointer.held) self->Press(at, false);
    else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && self->pointer.held) self->pointer.position = at;
    return EM_TRUE;
  }

  // The space bar taps the middle of the canvas, as on the desktop; a held key's repeats do not.
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* data) {
    auto* self = static_cast<GlWindow*>(data);
    if (std::strcmp(event->code, "Space") != 0) return EM_FALSE;
    if (event->repeat) return EM_TRUE;
    int width = 0, height = 0;
    emscripten_get_canvas_element_size(Canvas, &width, &height);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (down != self->pointer.held)
      self->Press({static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f}, down);
    return EM_TRUE;
  }
};

// The context goes with the page; nothing to close.
GlWindow::~GlWindow() = default;

// The page's own size wins over the one asked for: the canvas fills what the page gives it. The
// context is the browser's WebGL 1 (what OpenGL ES 2 is on the web), made without GLFW, whose
// emscripten port would only stand between the page's events and the game. The page checks for
// WebGL by making this context first, on this canvas and with these attributes (web/page.js), so
// the two must stay alike. The game draws with WebGL 1 alone: no extension is switched on, as
// each would be one more question to the browser's GPU process before the first picture.
bool GlWindow::Open(const WindowOptions& /*options*/, std::string& error) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.antialias = EM_FALSE;
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  attributes.enableExtensionsByDefault = EM_FALSE;
  context = emscripten_webgl_create_context(Canvas, &attributes);
  if (context <= 0) {
    error = "this browser cannot draw with WebGL (error " + std::to_string(context) + ")";
    // Said on the page too, where a player sees it.
    cornerline_show_game_error(error.c_str());
    return false;
  }
  emscripten_webgl_make_context_current(context);
  FitCanvasToPage();
  // No swap interval: the browser's animation frames already follow the screen.
  emscripten_set_touchstart_callback(Canvas, this, EM_TRUE, GlWindowEvents::OnTouch);
  emscripten_set_touchmove_callback(Canvas, this, EM_TRUE, GlWindowEvents::OnTouch);
  emscripten_set_touchend_callback(Canvas, this, EM_TRUE, GlWindowEvents::OnTouch);
  emscripten_set_touchcancel_callback(Canvas, this, EM_TRUE, GlWindowEvents::OnTouch);
  emscripten_set_mousedown_callback(Canvas, this, EM_TRUE, GlWindowEvents::OnMouse);
  emscripten_set_mouseup_callback(Canvas, this, EM_TRUE, GlWindowEvents::OnMouse);
  emscripten_set_mousemove_callback(Canvas, this, EM_TRUE, GlWindowEvents::OnMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, GlWindowEvents::OnKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, GlWindowEvents::OnKey);
  return true;
}

// The browser delivers events between frames; what is left is the canvas's size.
void GlWindow::PollEvents() { FitCanvasToPage(); }
void GlWindow::SwapBuffers() {}
// A page is closed by its tab, never by the game.
bool GlWindow::CloseRequested() const { return false; }
void GlWindow::FramebufferSize(int& width, int& height) const {
  emscripten_get_canvas_element_size(Canvas, &width, &height);
}

// The page keeps the insets of env(safe-area-inset-*) in CSS pixels as Module.safeAreaInsets.
SafeInsets GlWindow::SafeArea() const {
  const Vec2 topLeft = CssToBuffer(cornerline_safe_inset(0), cornerline_safe_inset(1));
  const Vec2 bottomRight = CssToBuffer(cornerline_safe_inset(2), cornerline_safe_inset(3));
  return {topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

}  // namespace Engine
