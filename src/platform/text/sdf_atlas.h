#pragma once

#include <cstdint>
#include <vector>

namespace Engine {

// One channel of signed distances, rows stored top first. A value of OnEdge lies on a shape's
// outline; values rise inward and fall outward by ValuePerTexel (of the 0..1 range a texture
// read gives) per texel of distance, so a drawer can put a crisp edge at any scale and soften
// or widen it at will, within Spread texels of the outline. Blocks are placed on shelves, left
// to right and then downward; the atlas grows downward as they need.
class SdfAtlas {
 public:
  static constexpr int Spread = 8;
  static constexpr int OnEdge = 128;
  static constexpr float EdgeValue = float(OnEdge) / 255;
  static constexpr float ValuePerTexel = float(OnEdge) / float(Spread) / 255;

  struct Cell {
    int x = 0, y = 0, width = 0, height = 0;
  };

  explicit SdfAtlas(int width);

  // Room for a block of texels, with a blank texel between it and its neighbours so filtering
  // never reads one into another. A block wider than the atlas gets an empty cell.
  Cell Place(int width, int height);
  // Copies a block of width × height values (rows top first) into its cell.
  void Put(const Cell& cell, const std::uint8_t* values);

  int Width() const { return width; }
  int Height() const { return height; }
  const std::vector<std::uint8_t>& Pixels() const { return pixels; }

 private:
  int width;
  int height = 0;
  int shelfX = 0, shelfY = 0, shelfHeight = 0;
  std::vector<std::uint8_t> pixels;
};

}  // namespace Engine
