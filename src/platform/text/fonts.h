#pragma once

#include <memory>
#include <utility>

#include "platform/text/font_library.h"

namespace Engine {

// The app's loaded fonts (app state), for whatever draws text: the window's drawer lays out and
// rasterises from the same library the interface measures with.
struct Fonts {
  explicit Fonts(std::shared_ptr<const FontLibrary> library_) : library(std::move(library_)) {}
  std::shared_ptr<const FontLibrary> library;
};

}  // namespace Engine
