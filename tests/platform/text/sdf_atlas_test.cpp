/*
 * Places blocks of varied size in a narrow atlas and checks the cells' margins, the gaps between
 * them and the pixels written, then checks that a block too wide for the atlas leaves it empty.
 * Put takes the cell that Place returned, so each block is placed before it is written.
 */
#include "platform/text/sdf_atlas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Engine::SdfAtlas;

// Cells never overlap nor touch (filtering would read a neighbour in), the atlas grows to hold
// them, and each block lands where its cell says.
TEST(SdfAtlasTest, PlacesBlocksApartOnShelvesAndGrowsDownward) {
  SdfAtlas atlas(64);
  std::vector<SdfAtlas::Cell> cells;
  for (int i = 0; i < 12; ++i) {
    // Widths repeat 10, 17, 24: side by side with one-texel gaps and margins they take 55 of the
    // 64 texels, too many for another 10 beside them.
    const int width = 10 + i % 3 * 7, height = 20 - i;
    cells.push_back(atlas.Place(width, height));
    std::vector<std::uint8_t> block(std::size_t(width * height), std::uint8_t(i + 1));
    atlas.Put(cells.back(), block.data());
  }
  EXPECT_EQ(atlas.Width(), 64);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const SdfAtlas::Cell& a = cells[i];
    ASSERT_GT(a.width, 0);
    EXPECT_GE(a.x, 1);
    EXPECT_GE(a.y, 1);
    EXPECT_LE(a.x + a.width, atlas.Width() - 1) << "cell " << i;
    EXPECT_LE(a.y + a.height, atlas.Height() - 1) << "cell " << i;
    for (std::size_t j = 0; j < i; ++j) {
      const SdfAtlas::Cell& b = cells[j];
      // A gap on one axis is enough: beside a cell at x 1 of width 10, the next may start at 12.
      const bool apart = a.x >= b.x + b.width + 1 || b.x >= a.x + a.width + 1 || a.y >= b.y + b.height + 1 ||
                         b.y >= a.y + a.height + 1;
      EXPECT_TRUE(apart) << "cells " << j << " and " << i;
    }
    const auto value = [&](int x, int y) { return atlas.Pixels()[std::size_t(y * atlas.Width() + x)]; };
    EXPECT_EQ(value(a.x, a.y), i + 1);
    EXPECT_EQ(value(a.x + a.width - 1, a.y + a.height - 1), i + 1);
  }
  EXPECT_EQ(atlas.Pixels().size(), std::size_t(atlas.Width() * atlas.Height()));
}

TEST(SdfAtlasTest, ABlockWiderThanTheAtlasGetsAnEmptyCell) {
  SdfAtlas atlas(32);
  const SdfAtlas::Cell cell = atlas.Place(40, 4);
  EXPECT_EQ(cell.width, 0);
  // The null block shows that Put reads nothing for an empty cell.
  atlas.Put(cell, nullptr);
  EXPECT_EQ(atlas.Height(), 0);
}

}  // namespace
