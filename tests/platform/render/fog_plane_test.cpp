/*
 * Checks that the render list offers a fog plane for drawing while its object is active and
 * withdraws it when the object is hidden or destroyed. The plane's height is the y of its object's
 * position.
 */
#include "platform/render/fog_plane.h"

#include <gtest/gtest.h>

#include "platform/render/render_list.h"
#include "platform/scene/scene_object.h"
#include "support/world_fixture.h"

namespace {

class FogPlaneTest : public Testing::WorldTest {
 protected:
  Engine::FogPlane* Shown() { return world.System<Engine::RenderList>().ShownFogPlane(); }
};

TEST_F(FogPlaneTest, TheDrawingSeesAFogPlaneOnlyWhileItIsShownAtItsObjectsHeight) {
  Engine::SceneObject& object = world.CreateObject("Fog");
  object.GetTransform().SetPosition({3, -4, 8});
  Engine::FogPlane& fog = object.AddComponent<Engine::FogPlane>();
  ASSERT_EQ(Shown(), &fog);
  EXPECT_FLOAT_EQ(fog.Height(), -4);
  object.SetActive(false);
  EXPECT_EQ(Shown(), nullptr);
  object.SetActive(true);
  EXPECT_EQ(Shown(), &fog);
  world.Destroy(object);
  // The check after Destroy waits for one frame, so the plane need not leave the list inside the
  // call itself.
  RunFrames(1);
  EXPECT_EQ(Shown(), nullptr);
}

}  // namespace
