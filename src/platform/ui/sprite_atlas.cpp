/*
 * Keeps named shapes in a list that only grows, an id being an index into it, so ids handed out
 * stay good. Lookup by name is a linear scan.
 */
#include "platform/ui/sprite_atlas.h"

namespace Engine {

namespace {
// Shape and Name return references, so their fallbacks must outlive the call.
const SpriteShape plainRectangle{};
const std::string noName;
}  // namespace

SpriteId SpriteAtlas::Register(std::string name, SpriteShape shape) {
  ++version;
  SpriteId id = Find(name);
  if (id) {
    entries[static_cast<std::size_t>(id.index)].shape = shape;
    return id;
  }
  entries.push_back({std::move(name), shape});
  // The first sprite gets 0: size 1 after the push, less 1.
  return {static_cast<int>(entries.size()) - 1};
}

SpriteId SpriteAtlas::Find(std::string_view name) const {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].name == name) return {static_cast<int>(i)};
  return {};
}

const SpriteShape& SpriteAtlas::Shape(SpriteId id) const {
  return id.index >= 0 && id.index < Count() ? entries[static_cast<std::size_t>(id.index)].shape : plainRectangle;
}

const std::string& SpriteAtlas::Name(SpriteId id) const {
  return id.index >= 0 && id.index < Count() ? entries[static_cast<std::size_t>(id.index)].name : noName;
}

}  // namespace Engine
