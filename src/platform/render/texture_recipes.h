#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/function.h"
#include "platform/math/vec3.h"

namespace Engine {

// A texture made in code rather than shipped: a small pattern of two colours, or a picture painted
// by a function of the texture coordinates.
struct TextureRecipe {
  enum class Pattern { Solid, Checker, Stripes, Painted };
  Pattern pattern = Pattern::Solid;
  int size = 64;   // pixels on a side; made a power of two from 1 to 512, so it can repeat
  int cells = 4;   // squares or stripes across the texture
  Color first{1, 1, 1};
  Color second{0.9f, 0.9f, 0.9f};
  // For Painted: the colour at (u, v), each in 0..1 across the texture, at a pixel's centre; v = 0
  // is the first row, where a surface's v = 0 samples. Called once per pixel when the texture is
  // first drawn, so it may be slow; without one the texture is the first colour.
  Engine::Function<Color(float u, float v)> paint = nullptr;
};

// RGBA pixels, size × size of them, rows from the top.
struct TexturePixels {
  int size = 0;
  std::vector<std::uint8_t> rgba;
};

// The side a recipe's texture really has: its size made a power of two within 1..512.
int TextureSide(int requested);
TexturePixels MakeTexture(const TextureRecipe& recipe);

// The recipes materials name as their base texture, kept for the whole app.
class TextureRecipes {
 public:
  void Register(std::string name, TextureRecipe recipe) { recipes[std::move(name)] = recipe; }
  const TextureRecipe* Find(const std::string& name) const {
    auto found = recipes.find(name);
    return found == recipes.end() ? nullptr : &found->second;
  }

 private:
  std::unordered_map<std::string, TextureRecipe> recipes;
};

}  // namespace Engine
