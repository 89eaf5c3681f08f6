// Reads screenshots back for the window test, so it can check what a person would see.
//   png_regions classes FILE   shares of the picture in each of the game's colour families
//   png_regions diff A B       share of pixels that differ clearly between two pictures
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include "png_picture.h"

namespace {


int Classes(const char* path) {
  Picture image(path);
  if (!image.pixels) {
    std::fprintf(stderr, "cannot read %s\n", path);
    return 1;
  }
  // Families of the palette, after light and fog: the sky's blues, the road top's ivory, the road
  // sides' indigo, the runner's orange, and the road's top under a red tap's flash.
  long sky = 0, ivory = 0, indigo = 0, orange = 0, redFlash = 0;
  long skyInTopRows = 0, topRows = 0;
  const long total = long(image.width) * image.height;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const unsigned char* p = image.At(x, y);
      const float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
      const bool isSky = b > r + 0.05f && g > 0.55f && b > 0.6f;
      if (isSky) ++sky;
      if (r > 0.72f && g > 0.66f && r > b + 0.04f) ++ivory;
      if (b > r + 0.08f && r < 0.4f && g < 0.45f && b < 0.6f) ++indigo;
      if (r > 0.7f && g > 0.2f && g < 0.65f && b < 0.35f) ++orange;
      if (r > 0.8f && r > g + 0.15f && g > 0.5f && b > 0.4f && b < g) ++redFlash;
      if (y < image.height / 20) {
        ++topRows;
        if (isSky) ++skyInTopRows;
      }
    }
  auto share = [&](long n) { return total ? double(n) / double(total) : 0.0; };
  std::printf("sky=%.4f ivory=%.4f indigo=%.4f orange=%.4f red_flash=%.4f sky_top=%.4f width=%d height=%d\n",
              share(sky), share(ivory), share(indigo), share(orange), share(redFlash),
              topRows ? double(skyInTopRows) / double(topRows) : 0.0, image.width, image.height);
  return 0;
}

int Diff(const char* a, const char* b) {
  Picture first(a), second(b);
  if (!first.pixels || !second.pixels || first.width != second.width || first.height != second.height) {
    std::fprintf(stderr, "cannot compare %s and %s\n", a, b);
    return 1;
  }
  long differing = 0;
  const long total = long(first.width) * first.height;
  for (long i = 0; i < total; ++i) {
    int most = 0;
    for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(first.pixels[i * 3 + c] - second.pixels[i * 3 + c]));
    if (most > 24) ++differing;
  }
  std::printf("differing=%.4f\n", total ? double(differing) / double(total) : 0.0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "classes") return Classes(argv[2]);
  if (argc == 4 && std::string(argv[1]) == "diff") return Diff(argv[2], argv[3]);
  std::fprintf(stderr, "usage: png_regions classes FILE | png_regions diff A B\n");
  return 2;
}
