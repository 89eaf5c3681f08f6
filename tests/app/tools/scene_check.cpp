// Checks a screenshot against the scene dump written with it, for the road's cut: the run's taps,
// the strips of the last cut drawn in the floor's colours, and the road ahead drawn narrowed.
//
//   scene_check DUMP PNG [--taps GRADE N]... [--strips N] [--narrowed N]
//     --taps GRADE N  the run has at least N taps graded GRADE (green, yellow or red)
//     --strips N      at least N falling strips have their top's middle on the screen, a floor
//                     tiled for their part of the road, and the floor's light colours drawn there
//     --narrowed N    at least N straight tiles on the screen show a floor tiled for a road
//                     narrower than the uncut one
// Prints one line per problem, then a summary, and exits 1 when there is any problem.
#include <cstdio>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include "png_picture.h"

namespace {

bool OnScreen(const Picture& picture, const nlohmann::json& box, int margin) {
  const double x = box.at("middle").at(0), y = box.at("middle").at(1);
  return x >= margin && y >= margin && x < picture.width - margin && y < picture.height - margin;
}

bool Retiled(const nlohmann::json& box) {
  if (!box.contains("tiling")) return false;
  const double u = box["tiling"].at(0), v = box["tiling"].at(1);
  return u != 1 || v != 1;
}

// Most of a small patch about the top's middle is the ivory or the lanes of a floor, not the sky,
// a side or nothing.
bool FloorDrawnAt(const Picture& picture, const nlohmann::json& box) {
  constexpr int Half = 2;
  const int cx = static_cast<int>(double(box.at("middle").at(0)));
  const int cy = static_cast<int>(double(box.at("middle").at(1)));
  int light = 0, all = 0;
  for (int y = cy - Half; y <= cy + Half; ++y)
    for (int x = cx - Half; x <= cx + Half; ++x) {
      const unsigned char* p = picture.At(x, y);
      ++all;
      if (p[0] >= 170 && p[1] >= 160 && p[2] >= 140 && p[2] <= p[0] + 15) ++light;
    }
  return 2 * light > all;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: scene_check DUMP PNG [--taps GRADE N]... [--strips N] [--narrowed N]\n");
    return 2;
  }
  std::ifstream dumpFile(argv[1]);
  const nlohmann::json dump = nlohmann::json::parse(dumpFile, nullptr, false);
  Picture picture(argv[2]);
  if (dump.is_discarded() || !dump.is_object() || !picture.pixels) {
    std::fprintf(stderr, "cannot read %s or %s\n", argv[1], argv[2]);
    return 2;
  }
  int strips = 0, drawnStrips = 0, narrowed = 0;
  for (const nlohmann::json& box : dump.at("boxes")) {
    if (!OnScreen(picture, box, 3)) continue;
    const std::string name = box.at("name");
    if (name.find("_Row") != std::string::npos) {
      ++strips;
      if (Retiled(box) && FloorDrawnAt(picture, box)) ++drawnStrips;
    }
    if (name == "Tile" && box.contains("tiling") && double(box["tiling"].at(0)) < 1) ++narrowed;
  }

  int problems = 0;
  const auto expectAtLeast = [&](int found, const char* least, const std::string& what) {
    if (found >= std::stoi(least)) return;
    std::printf("%d %s, expected at least %s\n", found, what.c_str(), least);
    ++problems;
  };
  for (int i = 3; i < argc;) {
    const std::string flag = argv[i];
    const int values = flag == "--taps" ? 2 : 1;
    if (i + values >= argc || (flag != "--taps" && flag != "--strips" && flag != "--narrowed")) {
      std::fprintf(stderr, "bad flag %s\n", flag.c_str());
      return 2;
    }
    if (flag == "--taps")
      expectAtLeast(dump.at("taps").value(argv[i + 1], 0), argv[i + 2], std::string(argv[i + 1]) + " taps");
    else if (flag == "--strips")
      expectAtLeast(drawnStrips, argv[i + 1],
                    "of " + std::to_string(strips) + " falling strips on the screen drawn with their floor");
    else
      expectAtLeast(narrowed, argv[i + 1], "straight tiles on the screen with a narrowed floor");
    i += 1 + values;
  }
  std::printf("strips=%d drawn=%d narrowed=%d\n", strips, drawnStrips, narrowed);
  return problems == 0 ? 0 : 1;
}
