#include <gtest/gtest.h>

#include <limits>

#include "platform/render/texture_recipes.h"

namespace {

using Engine::TextureRecipe;

// The red channel of the pixel at (x, y).
int Red(const Engine::TexturePixels& t, int x, int y) { return t.rgba[(std::size_t(y) * t.size + x) * 4]; }

TEST(TextureRecipesTest, ACheckerAlternatesItsColoursByCell) {
  const auto t = Engine::MakeTexture({.pattern = TextureRecipe::Pattern::Checker, .size = 8, .cells = 2,
                                      .first = {1, 0, 0}, .second = {0, 0, 0}});
  ASSERT_EQ(t.size, 8);
  ASSERT_EQ(t.rgba.size(), 8u * 8u * 4u);
  EXPECT_EQ(Red(t, 0, 0), 255);
  EXPECT_EQ(Red(t, 3, 3), 255);
  EXPECT_EQ(Red(t, 4, 0), 0);
  EXPECT_EQ(Red(t, 0, 4), 0);
  EXPECT_EQ(Red(t, 7, 7), 255);
}

TEST(TextureRecipesTest, StripesRunDownTheTexture) {
  const auto t = Engine::MakeTexture({.pattern = TextureRecipe::Pattern::Stripes, .size = 16, .cells = 4,
                                      .first = {1, 1, 1}, .second = {0, 0, 0}});
  for (int y = 0; y < 16; ++y) {
    EXPECT_EQ(Red(t, 0, y), 255);
    EXPECT_EQ(Red(t, 4, y), 0);
  }
}

TEST(TextureRecipesTest, APaintedTextureIsSampledAtPixelCentresWithVDownTheRows) {
  // Red where u < 0.25, green where v < 0.5: a surface's (u, v) = (0, 0) corner is the first
  // pixel of the first row.
  const auto t = Engine::MakeTexture({.pattern = TextureRecipe::Pattern::Painted, .size = 4,
                                      .paint = [](float u, float v) {
                                        return Engine::Color(u < 0.25f ? 1.0f : 0.0f, v < 0.5f ? 1.0f : 0.0f, 0);
                                      }});
  EXPECT_EQ(Red(t, 0, 3), 255) << "the first column's centre is u = 1/8";
  EXPECT_EQ(Red(t, 1, 0), 0);
  EXPECT_EQ(t.rgba[(1 * 4 + 3) * 4 + 1], 255) << "the second row's centre is v = 3/8";
  EXPECT_EQ(t.rgba[(2 * 4 + 3) * 4 + 1], 0);
  const auto unpainted = Engine::MakeTexture({.pattern = TextureRecipe::Pattern::Painted, .size = 2,
                                              .first = {0, 0, 1}});
  EXPECT_EQ(unpainted.rgba[2], 255) << "without a painter the first colour";
}

TEST(TextureRecipesTest, AnyRecipeGivesARepeatableTexture) {
  // Sides become a power of two within 1..512, so the texture can repeat for tiling.
  EXPECT_EQ(Engine::TextureSide(-5), 1);
  EXPECT_EQ(Engine::TextureSide(0), 1);
  EXPECT_EQ(Engine::TextureSide(100), 128);
  EXPECT_EQ(Engine::TextureSide(1 << 30), 512);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const auto t = Engine::MakeTexture({.pattern = TextureRecipe::Pattern::Checker, .size = 3, .cells = 1000,
                                      .first = {nan, 2, -1}});
  EXPECT_EQ(t.size, 4);
  EXPECT_EQ(t.rgba[0], 0) << "not a number is dark";
  EXPECT_EQ(t.rgba[1], 255) << "clamped";
  EXPECT_EQ(t.rgba[2], 0);
}

// A painted texture reads its shape where a quad's texture coordinates will: u along a row, v
// down the rows, each pixel asked at its middle.
TEST(TextureRecipesTest, APaintedTextureIsAskedForEveryPixelAtItsMiddle) {
  const auto t = Engine::MakeTexture({.pattern = TextureRecipe::Pattern::Painted, .size = 4,
                                      .paint = [](float u, float v) { return Engine::Color{u, v, 0, u * v}; }});
  auto at = [&](int x, int y, int channel) { return int(t.rgba[(std::size_t(y) * 4 + std::size_t(x)) * 4 + channel]); };
  EXPECT_EQ(at(0, 0, 0), 32) << "u of the first pixel: 1/8";
  EXPECT_EQ(at(3, 0, 0), 223);
  EXPECT_EQ(at(0, 0, 1), 32) << "v of the first row: 1/8";
  EXPECT_EQ(at(0, 3, 1), 223);
  EXPECT_EQ(at(3, 3, 3), 195) << "alpha is painted too";
}

TEST(TextureRecipesTest, RecipesAreFoundByName) {
  Engine::TextureRecipes recipes;
  recipes.Register("floor", {.size = 32});
  ASSERT_NE(recipes.Find("floor"), nullptr);
  EXPECT_EQ(recipes.Find("floor")->size, 32);
  EXPECT_EQ(recipes.Find("nothing"), nullptr);
}

}  // namespace
