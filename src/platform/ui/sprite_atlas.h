#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A named shape, looked up once and kept by images.
struct SpriteId {
  int index = -1;

  constexpr bool IsValid() const { return index >= 0; }
  constexpr explicit operator bool() const { return IsValid(); }
  constexpr bool operator==(const SpriteId&) const = default;
};

// What a sprite looks like. Shapes are drawn as signed distance fields, so they stay crisp at any
// pixel density; sizes are in canvas units.
struct SpriteShape {
  enum class Kind { RoundedRect, Circle, Ring };
  Kind kind = Kind::RoundedRect;
  // A rounded rect's corner radius, kept whatever the rect's size (it is nine-sliced). Circles
  // and rings fill the largest circle that fits their rect and ignore it.
  float radius = 0;
  float thickness = 0;  // a ring's line width
  float softness = 0;   // above 0 blurs the edge over that width: soft shadows
  bool operator==(const SpriteShape&) const = default;
};

// The app's named shapes (app state: world.AppState<SpriteAtlas>()). Registering a name again
// changes its shape and keeps its id.
class SpriteAtlas {
 public:
  SpriteId Register(std::string name, SpriteShape shape);
  // The shape of that name; an invalid id when there is none.
  SpriteId Find(std::string_view name) const;
  // The shape of an id; a plain rectangle for an invalid or unknown one.
  const SpriteShape& Shape(SpriteId id) const;
  const std::string& Name(SpriteId id) const;
  int Count() const { return static_cast<int>(entries.size()); }
  // Moves on with every registration, so a drawer knows when to rebuild what it made of them.
  std::uint64_t Version() const { return version; }

 private:
  struct Entry {
    std::string name;
    SpriteShape shape;
  };
  std::vector<Entry> entries;
  std::uint64_t version = 0;
};

}  // namespace Engine
