/*
 * Packs blocks into a fixed-width byte image: Place reserves a cell, growing the image downward,
 * and Put then fills it.
 */
#include "platform/text/sdf_atlas.h"

#include <algorithm>
#include <cstddef>

namespace Engine {

namespace {

constexpr int Gap = 1;

}  // namespace

SdfAtlas::SdfAtlas(int width_) : width(std::max(width_, 1)) {}

SdfAtlas::Cell SdfAtlas::Place(int blockWidth, int blockHeight) {
  if (blockWidth <= 0 || blockHeight <= 0 || blockWidth + 2 * Gap > width) return {};
  if (shelfX + blockWidth + Gap > width) {
    shelfY += shelfHeight;
    shelfX = 0;
    shelfHeight = 0;
  }
  // A first block 10 wide lands at x 1 and moves shelfX to 11; the next lands at 12, leaving
  // column 11 blank.
  const Cell cell{shelfX + Gap, shelfY + Gap, blockWidth, blockHeight};
  shelfX += blockWidth + Gap;
  shelfHeight = std::max(shelfHeight, blockHeight + Gap);
  const int bottom = shelfY + shelfHeight + Gap;
  if (bottom > height) {
    height = bottom;
    // With width fixed, this only appends zero rows, so placed cells keep their pixels.
    pixels.resize(std::size_t(width) * std::size_t(height), 0);
  }
  return cell;
}

void SdfAtlas::Put(const Cell& cell, const std::uint8_t* values) {
  // An empty cell copies nothing.
  for (int row = 0; row < cell.height; ++row)
    std::copy_n(values + std::size_t(row) * std::size_t(cell.width), cell.width,
                pixels.begin() + std::ptrdiff_t((cell.y + row) * width + cell.x));
}

}  // namespace Engine
