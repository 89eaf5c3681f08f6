/*
 * Checks that the render list follows what is shown: renderers enter and leave it as their objects
 * are shown, hidden or destroyed, and the main camera is picked from the cameras shown. The tests
 * drive this through SetActive and Destroy on scene objects, then read the list back from the
 * world's system.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/render_list.h"
#include "platform/render/renderer.h"
#include "support/world_fixture.h"

namespace {

class RenderListTest : public Testing::WorldTest {
 protected:
  bool Listed(const Engine::Renderer& renderer) {
    const auto& list = world.System<Engine::RenderList>().Renderers();
    // Compares addresses, so it looks for this very renderer and not for an equal one.
    return std::find(list.begin(), list.end(), &renderer) != list.end();
  }
};

TEST_F(RenderListTest, HoldsExactlyTheShownRenderers) {
  auto& parent = world.CreateObject("parent");
  auto& child = world.CreateObject("child", &parent.GetTransform());
  auto& renderer = child.AddComponent<Engine::Renderer>();
  auto& other = world.CreateObject("other").AddComponent<Engine::Renderer>();
  EXPECT_TRUE(Listed(renderer));
  EXPECT_TRUE(Listed(other));

  parent.SetActive(false);
  EXPECT_FALSE(Listed(renderer)) << "hidden with its parent";
  parent.SetActive(true);
  EXPECT_TRUE(Listed(renderer));

  auto& hiddenAtBirth = world.CreateObject("hidden");
  hiddenAtBirth.SetActive(false);
  EXPECT_FALSE(Listed(hiddenAtBirth.AddComponent<Engine::Renderer>()));

  // The child goes with its parent, and the one hidden at birth was not listed, so a single
  // renderer is left.
  world.Destroy(parent);
  RunFrames(1);
  EXPECT_TRUE(Listed(other));
  EXPECT_EQ(world.System<Engine::RenderList>().Renderers().size(), 1u) << "a destroyed renderer leaves";
}

// Hiding one moves the last into its place, so each later hiding must find the renderer where
// the earlier ones left it.
TEST_F(RenderListTest, HidingAndShowingInAnyOrderKeepsExactlyTheShownOnes) {
  std::vector<Engine::SceneObject*> objects;
  for (int i = 0; i < 5; ++i) {
    objects.push_back(&world.CreateObject("r" + std::to_string(i)));
    objects.back()->AddComponent<Engine::Renderer>();
  }
  // The order makes removals meet renderers that were moved before. Hiding r0 puts r4 at the
  // front, and hiding r4 next must find it there instead of at its old place at the end.
  const struct {
    int object;
    bool shown;
  } steps[] = {{0, false}, {4, false}, {2, false}, {0, true}, {3, false}, {4, true}, {0, false}, {1, false},
               {2, true}, {4, false}, {3, true}, {1, true}};
  std::vector<bool> shown(objects.size(), true);
  for (const auto& step : steps) {
    SCOPED_TRACE("r" + std::to_string(step.object) + (step.shown ? " shown" : " hidden"));
    objects[static_cast<std::size_t>(step.object)]->SetActive(step.shown);
    shown[static_cast<std::size_t>(step.object)] = step.shown;
    std::size_t count = 0;
    // The whole set is checked after each step, because removing from a wrong place would drop a
    // different renderer than the one hidden.
    for (std::size_t i = 0; i < objects.size(); ++i) {
      EXPECT_EQ(Listed(*objects[i]->GetComponent<Engine::Renderer>()), shown[i]) << "r" << i;
      count += shown[i];
    }
    // Listed stops at the first match and would miss a renderer entered twice; the size catches
    // that.
    EXPECT_EQ(world.System<Engine::RenderList>().Renderers().size(), count);
  }
}

TEST_F(RenderListTest, TheCameraShownLastIsTheMainOne) {
  EXPECT_EQ(world.System<Engine::RenderList>().MainCamera(), nullptr);
  auto& first = world.CreateObject("first").AddComponent<Engine::Camera>();
  auto& second = world.CreateObject("second").AddComponent<Engine::Camera>();
  EXPECT_EQ(world.System<Engine::RenderList>().MainCamera(), &second);
  // With the later camera hidden, the role falls back to the earlier one, which was shown all
  // along.
  second.Object().SetActive(false);
  EXPECT_EQ(world.System<Engine::RenderList>().MainCamera(), &first);
}

}  // namespace
