#include "platform/render/texture_recipes.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Rounds half away from zero, as lround does, but inline: the web build's lround is a call into
// its C library, four for every pixel of the textures the first picture waits for. Half added in
// double is exact for any float of this range, so the result is lround's.
std::uint8_t Channel(float value) {
  if (!std::isfinite(value)) return 0;
  return static_cast<std::uint8_t>(static_cast<double>(std::clamp(value, 0.0f, 1.0f) * 255.0f) + 0.5);
}

}  // namespace

int TextureSide(int requested) {
  int side = 1;
  while (side < requested && side < 512) side *= 2;
  return side;
}

TexturePixels MakeTexture(const TextureRecipe& recipe) {
  TexturePixels texture;
  texture.size = TextureSide(recipe.size);
  const int side = texture.size;
  const int cells = std::clamp(recipe.cells, 1, side);
  texture.rgba.resize(static_cast<std::size_t>(side) * side * 4);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int cx = x * cells / side, cy = y * cells / side;
      bool second = false;
      switch (recipe.pattern) {
        case TextureRecipe::Pattern::Solid:
        case TextureRecipe::Pattern::Painted: break;
        case TextureRecipe::Pattern::Checker: second = (cx + cy) % 2 == 1; break;
        case TextureRecipe::Pattern::Stripes: second = cx % 2 == 1; break;
      }
      const bool painted = recipe.pattern == TextureRecipe::Pattern::Painted && recipe.paint;
      const Color c = painted ? recipe.paint((static_cast<float>(x) + 0.5f) / static_cast<float>(side),
                                             (static_cast<float>(y) + 0.5f) / static_cast<float>(side))
                              : second ? recipe.second
                                       : recipe.first;
      std::uint8_t* pixel = &texture.rgba[(static_cast<std::size_t>(y) * side + x) * 4];
      pixel[0] = Channel(c.r);
      pixel[1] = Channel(c.g);
      pixel[2] = Channel(c.b);
      pixel[3] = Channel(c.a);
    }
  return texture;
}

}  // namespace Engine
