#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Quests::UI {

// The sizes descriptions were fitted to, by text, authored size and room (app state). The dialogs
// are made anew with each scene and show the same few quests run after run; measuring the text
// again cost each showing more than all the rest of it. Every quest that replaces a claimed one
// brings a text of its own, so only the latest are kept: many times what the dialogs show at once,
// and still a bounded list for a player who claims quests for hours.
class FittedDescriptions {
 public:
  static constexpr std::size_t Capacity = 32;

  struct Key {
    std::string text;
    float size = 0;
    float room = 0;
    bool operator==(const Key&) const = default;
  };

  std::optional<float> Find(const Key& key) const {
    for (const auto& [known, size] : sizes)
      if (known == key) return size;
    return std::nullopt;
  }
  // The oldest is forgotten to make room.
  void Remember(Key key, float size) {
    if (sizes.size() == Capacity) sizes.erase(sizes.begin());
    sizes.emplace_back(std::move(key), size);
  }
  std::size_t Count() const { return sizes.size(); }

 private:
  std::vector<std::pair<Key, float>> sizes;  // oldest first
};

}  // namespace Quests::UI
