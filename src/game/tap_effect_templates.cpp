#include "game/tap_effect_templates.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/tile_manager.h"
#include "platform/render/material.h"
#include "platform/render/renderer.h"
#include "platform/render/texture_recipes.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/templates.h"
#include "platform/scene/world.h"
#include "presentation/road_flash.h"
#include "presentation/road_highlighter.h"
#include "presentation/tap_effects_manager.h"
#include "presentation/tap_success_indicator.h"

namespace Game::TapEffectTemplates {

namespace {

using Engine::Color;
using Engine::MaterialPtr;
using Engine::SceneObject;

// The highlight's texture: a rim along the road's edge with a soft glow outside it and a light
// wash inside. Its outer band is kept at its size whatever the highlight's length (nine-sliced),
// so the rim is as thin along a long stretch as across it.
constexpr int HighlightPixels = 128;
constexpr float HighlightPixelsPerUnit = 100;
constexpr float HighlightBorderPixels = 40;
// The margin the highlighter adds lies half on each side: the road's edge is this far in.
constexpr float RoadEdgePixels = RoadHighlighter::OffsetPer100 * 100 * 0.5f;
constexpr float GlowAlpha = 0.4f, RimAlpha = 0.95f, WashAlpha = 0.42f;

// The flash lies just above the road's top face (the road gives its centre there); the circles a
// little above the flash, so the two never fight where they overlap.
constexpr float CircleLift = 0.02f;

float SmoothStep(float from, float to, float x) {
  const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

// A soft bump of that half-width about the centre.
float Bump(float centre, float halfWidth, float x) {
  const float d = (x - centre) / halfWidth;
  return std::exp(-d * d);
}

// White everywhere, so the material's colour is the hue; only the alpha draws the shape. Colour
// kept under transparent pixels too, so filtering blends no dark fringe in.
Color CircleAt(float u, float v) {
  const float r = std::hypot(u - 0.5f, v - 0.5f) * 2;  // 0 at the middle, 1 at the edge's middle
  const float ring = Bump(0.84f, 0.09f, r);
  // A ripple inside, rising to the ring, so the circle reads as a wave, not a hoop.
  const float inside = r < 0.84f ? 0.35f * SmoothStep(0.2f, 0.84f, r) : 0.0f;
  const float alpha = std::max(ring, inside) * (1 - SmoothStep(0.94f, 1.0f, r));
  return {1, 1, 1, alpha};
}

Color HighlightAt(float u, float v) {
  const float side = float(HighlightPixels);
  const float dx = std::min(u, 1 - u) * side, dy = std::min(v, 1 - v) * side;
  // How far in from the sprite's edge, the corners rounded by the band's width.
  const float radius = HighlightBorderPixels;
  const float in = dx < radius && dy < radius ? radius - std::hypot(radius - dx, radius - dy) : std::min(dx, dy);
  const float rim = RimAlpha * Bump(RoadEdgePixels - 3, 4, in);
  const float glow = GlowAlpha * SmoothStep(4, RoadEdgePixels - 4, in) * (in < RoadEdgePixels ? 1.0f : 0.0f);
  const float wash = WashAlpha * SmoothStep(RoadEdgePixels - 6, RoadEdgePixels + 2, in);
  return {1, 1, 1, std::clamp(std::max({rim, glow, wash}), 0.0f, 1.0f)};
}

void BuildCircle(SceneObject& root, const MaterialPtr& look) {
  root.AddComponent<Engine::Renderer>(Engine::MeshKind::FlatQuad, std::vector<MaterialPtr>{look});
  root.AddComponent<TapSuccessIndicator>();
}

void BuildHighlight(SceneObject& root, const MaterialPtr& look) {
  auto& renderer = root.AddComponent<Engine::Renderer>(Engine::MeshKind::FlatQuad, std::vector<MaterialPtr>{look});
  renderer.SetSlicing({HighlightBorderPixels / float(HighlightPixels), HighlightBorderPixels / HighlightPixelsPerUnit});
  root.AddComponent<RoadFlash>();
}

}  // namespace

void Register(Engine::TemplateRegistry& registry) {
  // Each circle and flash fades on a copy of its own; the template's material is never changed.
  auto circle = Engine::MakeMaterial("TapCircle", {1, 1, 1, 0}, CircleTexture);
  auto highlight = Engine::MakeMaterial("RoadHighlight", {1, 1, 1, 0}, HighlightTexture);
  registry.Register(TapSuccess, [circle](SceneObject& root) { BuildCircle(root, circle); });
  registry.Register(Highlight, [highlight](SceneObject& root) { BuildHighlight(root, highlight); });
}

void RegisterTextures(Engine::TextureRecipes& recipes) {
  recipes.Register(CircleTexture, {.pattern = Engine::TextureRecipe::Pattern::Painted, .size = 128, .paint = CircleAt});
  recipes.Register(HighlightTexture,
                   {.pattern = Engine::TextureRecipe::Pattern::Painted, .size = HighlightPixels, .paint = HighlightAt});
}

std::shared_ptr<const RoadHighlighter> Highlighter() {
  auto highlighter = std::make_shared<RoadHighlighter>();
  highlighter->highlightSprite = Highlight;
  highlighter->highlightPixelsPerUnit = HighlightPixelsPerUnit;
  return highlighter;
}

SceneObject& CreateManager(Engine::World& world, SceneObject* runner) {
  SceneObject& object = world.CreateObject("TapEffectsManager", runner ? &runner->GetTransform() : nullptr);
  object.GetTransform().SetLocalPosition({0, runner ? CircleLift : TileManager::TileHeight * 0.5f + CircleLift, 0});
  object.AddComponent<TapEffectsManager>();
  return object;
}

}  // namespace Game::TapEffectTemplates
