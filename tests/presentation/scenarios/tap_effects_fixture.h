/*
 * Puts the runner on an even road with the run begun and the first tap spent, then lets a test
 * turn with a chosen grade and look at what is drawn. TurnWith picks how far past the corner to
 * turn from the splitter's own tolerance, and DrawnWith finds the resulting quads by their
 * texture. The queries read the world again at each call, so a test asks anew after frames have
 * passed.
 */
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/road_splitter.h"
#include "core/scenarios/player_scene_fixture.h"
#include "game/tap_effect_templates.h"
#include "platform/physics/box_bounds.h"
#include "platform/render/camera.h"
#include "platform/render/camera_shake.h"
#include "platform/render/material.h"
#include "platform/render/render_list.h"
#include "platform/render/renderer.h"

namespace Testing {

// The real game scene on an even road, its run started, with what the tap effects put on screen.
class TapEffectsTest : public PlayerSceneTest {
 protected:
  // The tap made here is the one graded Initial, so the first TurnWith of a test makes its first
  // Green, Yellow or Red turn.
  void SetUp() override {
    UseEvenRoad();
    StartRun();
    Tap();
  }

  // The shown quads drawn with that texture, on objects still alive.
  std::vector<Engine::Renderer*> DrawnWith(const char* texture) {
    std::vector<Engine::Renderer*> found;
    for (Engine::Renderer* renderer : world.System<Engine::RenderList>().Renderers()) {
      // A renderer can lack a material in slot 0, so the pointer is tested before its texture is
      // compared. ColourOf has no such test and relies on getting a renderer found here.
      const Engine::MaterialPtr& material = renderer->SharedMaterial(0);
      if (material && material->baseTexture == texture && !renderer->Object().IsDestroying()) found.push_back(renderer);
    }
    return found;
  }
  std::vector<Engine::Renderer*> Highlights() { return DrawnWith(Game::TapEffectTemplates::HighlightTexture); }
  std::vector<Engine::Renderer*> Circles() { return DrawnWith(Game::TapEffectTemplates::CircleTexture); }
  static Engine::Color ColourOf(const Engine::Renderer* renderer) { return renderer->SharedMaterial(0)->color; }

  Engine::Camera& Camera() { return *world.System<Engine::RenderList>().MainCamera(); }
  Engine::CameraShake& Shake() { return *Camera().Object().GetComponent<Engine::CameraShake>(); }

  // A hangover well inside the grade's band.
  float HangoverFor(TapType grade) {
    // Scaled from the live tolerance, so the grades hold if it changes: a tolerance of 0.2 gives 0
    // for green, 0.3 for yellow and 0.6 for red.
    const auto tolerance = static_cast<float>(RoadSplitter::Instance()->PerfectTapTolerance());
    switch (grade) {
      case TapType::Green: return 0;
      case TapType::Yellow: return 1.5f * tolerance;
      default: return 3 * tolerance;
    }
  }
  void TurnWith(TapType grade) { TurnAt(HangoverFor(grade)); }

  // The ground that the runner's road and the next corner cover, fillers included.
  Engine::BoxBounds RoadAheadOnTheGround() {
    const auto roads = Road().GetFollowingRoads();
    const CornerTile& corner = CornerOf(roads.at(0));
    const CornerTile& next = CornerOf(roads.at(1));
    std::vector<const Engine::SceneObject*> pieces = {&corner.Object(), &TileOf(roads.at(0)).Object(), &next.Object()};
    // A filler counts only while it is active; otherwise the box would take in ground that nothing
    // covers.
    if (corner.ForwardFiller->ActiveInHierarchy()) pieces.push_back(corner.ForwardFiller);
    if (next.BackFiller->ActiveInHierarchy()) pieces.push_back(next.BackFiller);
    // Starts from a real piece, not from an empty box at the origin, which would stretch the
    // result to the origin on a road far from it.
    Engine::BoxBounds all = SolidBounds(*pieces[0]);
    for (const Engine::SceneObject* piece : pieces) {
      const Engine::BoxBounds b = SolidBounds(*piece);
      all.min = {std::min(all.min.x, b.min.x), std::min(all.min.y, b.min.y), std::min(all.min.z, b.min.z)};
      all.max = {std::max(all.max.x, b.max.x), std::max(all.max.y, b.max.y), std::max(all.max.z, b.max.z)};
    }
    return all;
  }
};

}  // namespace Testing
