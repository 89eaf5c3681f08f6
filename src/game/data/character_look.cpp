#include "game/data/character_look.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <numeric>

#include "platform/insertion_sort.h"

namespace Game {

namespace {

constexpr float IconMargin = 0.1f;
// How far the background moves from the body colour towards white.
constexpr float BackgroundPaleness = 0.75f;
// A body lighter than this would vanish on its pale background: it stands on a shade instead.
constexpr float LightBody = 0.8f;
constexpr float ShadeOfLightBody = 0.6f;

float Lightness(Engine::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

// A backdrop in the body's own hue that the body stands out on.
Engine::Color BackgroundFor(Engine::Color body) {
  if (Lightness(body) > LightBody)
    return {body.r * ShadeOfLightBody, body.g * ShadeOfLightBody, body.b * ShadeOfLightBody};
  auto toWhite = [](float channel) { return channel + (1 - channel) * BackgroundPaleness; };
  return {toWhite(body.r), toWhite(body.g), toWhite(body.b)};
}

float Volume(const CharacterPart& part) { return part.size.x * part.size.y * part.size.z; }

}  // namespace

CharacterIcon MakeIcon(const CharacterLook& look) {
  CharacterIcon icon;
  if (look.parts.empty()) return icon;

  const auto largest = std::max_element(look.parts.begin(), look.parts.end(),
                                        [](const auto& a, const auto& b) { return Volume(a) < Volume(b); });
  icon.background = BackgroundFor(largest->color);

  // Seen from ahead, the runner's left (+z) is on the viewer's right.
  float left = std::numeric_limits<float>::max(), right = std::numeric_limits<float>::lowest();
  float bottom = left, top = right;
  for (const CharacterPart& part : look.parts) {
    left = std::min(left, part.center.z - part.size.z * 0.5f);
    right = std::max(right, part.center.z + part.size.z * 0.5f);
    bottom = std::min(bottom, part.center.y - part.size.y * 0.5f);
    top = std::max(top, part.center.y + part.size.y * 0.5f);
  }
  const float extent = std::max({right - left, top - bottom, std::numeric_limits<float>::min()});
  const float scale = (1 - 2 * IconMargin) / extent;
  // Centred both ways, so a narrow character stands in the middle of its square.
  const float offsetX = 0.5f - (left + right) * 0.5f * scale;
  const float offsetY = 0.5f - (bottom + top) * 0.5f * scale;

  std::vector<std::size_t> order(look.parts.size());
  std::iota(order.begin(), order.end(), std::size_t{0});
  Engine::InsertionSort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return look.parts[a].center.x < look.parts[b].center.x;
  });
  for (std::size_t index : order) {
    const CharacterPart& part = look.parts[index];
    icon.shapes.push_back({{(part.center.z - part.size.z * 0.5f) * scale + offsetX,
                            (part.center.y - part.size.y * 0.5f) * scale + offsetY},
                           {(part.center.z + part.size.z * 0.5f) * scale + offsetX,
                            (part.center.y + part.size.y * 0.5f) * scale + offsetY},
                           part.color});
  }
  return icon;
}

}  // namespace Game
