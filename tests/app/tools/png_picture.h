#pragma once

// A screenshot read back as RGB bytes, rows from the top, for the window tests' checkers. The file
// that includes this first with STB_IMAGE_IMPLEMENTATION defined holds the reader's code.
#include <stb_image.h>

struct Picture {
  int width = 0, height = 0;
  unsigned char* pixels = nullptr;  // null when the file could not be read

  explicit Picture(const char* path) {
    int channels = 0;
    pixels = stbi_load(path, &width, &height, &channels, 3);
  }
  ~Picture() { stbi_image_free(pixels); }
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  const unsigned char* At(int x, int y) const { return &pixels[(long(y) * width + x) * 3]; }
};
