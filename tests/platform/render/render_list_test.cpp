#include <algorithm>

#include "platform/render/camera.h"
#include "platform/render/render_list.h"
#include "platform/render/renderer.h"
#include "support/world_fixture.h"

namespace {

class RenderListTest : public Testing::WorldTest {
 protected:
  bool Listed(const Engine::Renderer& renderer) {
    const auto& list = world.System<Engine::RenderList>().Renderers();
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

  world.Destroy(parent);
  RunFrames(1);
  EXPECT_TRUE(Listed(other));
  EXPECT_EQ(world.System<Engine::RenderList>().Renderers().size(), 1u) << "a destroyed renderer leaves";
}

TEST_F(RenderListTest, TheCameraShownLastIsTheMainOne) {
  EXPECT_EQ(world.System<Engine::RenderList>().MainCamera(), nullptr);
  auto& first = world.CreateObject("first").AddComponent<Engine::Camera>();
  auto& second = world.CreateObject("second").AddComponent<Engine::Camera>();
  EXPECT_EQ(world.System<Engine::RenderList>().MainCamera(), &second);
  second.Object().SetActive(false);
  EXPECT_EQ(world.System<Engine::RenderList>().MainCamera(), &first);
}

}  // namespace
