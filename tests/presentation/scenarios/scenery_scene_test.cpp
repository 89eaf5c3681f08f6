#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/scenarios/road_scene_fixture.h"
#include "core/tile_manager.h"
#include "platform/render/renderer.h"
#include "platform/scene/ref.h"
#include "presentation/background_manager.h"

namespace {

using Engine::Vec3;

class ScenerySceneTest : public Testing::RoadSceneTest {
 protected:
  std::vector<Engine::Ref<Engine::Renderer>> Decorations() const {
    std::vector<Engine::Ref<Engine::Renderer>> found;
    for (Engine::SceneObject* object : BackgroundManager::Instance()->Object().Children())
      if (!object->IsDestroying())
        if (Engine::Renderer* renderer = object->GetComponent<Engine::Renderer>()) found.emplace_back(renderer);
    return found;
  }
};

// How far a decoration reaches across the ground from its origin, and how high above it.
struct Reach {
  float across = 0;
  float up = 0;
};
Reach ReachOf(const Engine::Renderer& renderer) {
  Reach reach;
  const float scale = renderer.GetTransform().LocalScale().x;
  for (const Vec3& p : renderer.GeneratedMesh()->positions) {
    reach.across = std::max(reach.across, std::hypot(p.x, p.z) * scale);
    reach.up = std::max(reach.up, p.y * renderer.GetTransform().LocalScale().y);
  }
  return reach;
}

// With the shipped layout and decorations: every stretch laid before the first frame has scenery
// beside it, and none of it stands in the road's way: whatever reaches over a piece's ground stays
// under the piece.
TEST_F(ScenerySceneTest, TheShippedSceneryLinesTheRoadWithoutTouchingIt) {
  StartScene();
  const std::vector<TileManager::Road> roads = Roads();
  const std::vector<Engine::Ref<Engine::Renderer>> decorations = Decorations();
  ASSERT_GE(decorations.size(), roads.size()) << "at least one beside every stretch";
  constexpr float RoadBottom = -TileManager::TileHeight * 0.5f;
  for (const auto& decoration : decorations) {
    ASSERT_EQ(decoration->Mesh(), Engine::MeshKind::Generated);
    const Vec3 at = decoration->GetTransform().Position();
    const Reach reach = ReachOf(*decoration);
    for (const TileManager::Road& road : roads)
      for (const Engine::Ref<Tile>& piece : road) {
        // The piece's box on the ground, whichever way it is turned.
        const Engine::Affine& box = piece->GetTransform().World();
        const Vec3 centre = box.origin;
        const float halfX = 0.5f * (std::abs(box.axisX.x) + std::abs(box.axisY.x) + std::abs(box.axisZ.x));
        const float halfZ = 0.5f * (std::abs(box.axisX.z) + std::abs(box.axisY.z) + std::abs(box.axisZ.z));
        const float dx = std::max(std::abs(at.x - centre.x) - halfX, 0.0f);
        const float dz = std::max(std::abs(at.z - centre.z) - halfZ, 0.0f);
        if (std::hypot(dx, dz) < reach.across) {
          EXPECT_LT(at.y + reach.up, RoadBottom) << decoration->Object().Name() << " at " << at.x << ", " << at.z
                                                 << " reaches into the piece at " << centre.x << ", " << centre.z;
        }
      }
  }
}

TEST_F(ScenerySceneTest, TheSceneryGoesWithItsSceneAtAReload) {
  StartScene();
  const std::vector<Engine::Ref<Engine::Renderer>> first = Decorations();
  ASSERT_FALSE(first.empty());
  world.LoadScene(Game::GameSceneName);
  world.Frame(Testing::FrameTime);
  EXPECT_TRUE(std::none_of(first.begin(), first.end(), [](const auto& decoration) { return bool(decoration); }));
  EXPECT_FALSE(Decorations().empty()) << "the new scene's road has its own";
}

}  // namespace
