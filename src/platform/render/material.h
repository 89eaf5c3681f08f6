#pragma once

#include <memory>
#include <string>

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace Engine {

// How a surface looks: a colour and a base texture placed by tiling and offset. Materials are
// shared between renderers until one makes its own copy, so changing a shared material changes
// every surface that still uses it.
struct Material {
  std::string name;
  Color color;
  std::string baseTexture;  // name of a generated texture; empty for plain colour
  Vec2 baseTiling{1, 1};
  Vec2 baseOffset{0, 0};
};

using MaterialPtr = std::shared_ptr<Material>;

inline MaterialPtr MakeMaterial(std::string name, Color color, std::string baseTexture = {}) {
  return std::make_shared<Material>(Material{std::move(name), color, std::move(baseTexture)});
}

}  // namespace Engine
