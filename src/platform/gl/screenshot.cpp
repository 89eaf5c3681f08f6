#include "platform/gl/screenshot.h"

#include <GLES2/gl2.h>

#include <cstdint>
#include <vector>

#include "platform/storage/atomic_file.h"

// Encoded in memory and written through the game's own file layer, which the web build's files
// are behind, instead of stb's own C file calls.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace Engine {

bool SaveFramebufferPng(const std::string& path, int width, int height, std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "there is no picture to save (the window has no size)";
    return false;
  }
  const auto rowBytes = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(height));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // Screens count rows from the bottom, picture files from the top; and the picture is opaque.
  std::vector<std::uint8_t> image(pixels.size());
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* from = &pixels[rowBytes * std::size_t(height - 1 - y)];
    std::uint8_t* to = &image[rowBytes * std::size_t(y)];
    for (std::size_t i = 0; i < rowBytes; ++i) to[i] = (i % 4 == 3) ? 255 : from[i];
  }
  std::string png;
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, image.data(), int(rowBytes))) {
    error = "cannot encode the screenshot for " + path;
    return false;
  }
  const FileResult written = WriteFileAtomically(path, png);
  if (!written.ok) {
    error = "cannot write the screenshot to " + path + ": " + written.error;
    return false;
  }
  return true;
}

}  // namespace Engine
