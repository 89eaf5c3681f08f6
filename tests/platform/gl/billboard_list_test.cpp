#include <gtest/gtest.h>

#include <vector>

#include "platform/gl/billboard_list.h"
#include "platform/render/particle_system.h"
#include "platform/render/text_renderer.h"
#include "platform/render/view_math.h"
#include "platform/scene/scene_object.h"
#include "support/world_fixture.h"

namespace {

using Engine::BillboardList;
using Engine::Vec3;

class BillboardListTest : public Testing::WorldTest {};

// Back faces are culled for these too, so a quad wound the wrong way would be a letter missing.
TEST_F(BillboardListTest, ParticlesThenLettersAsQuadsWoundAnticlockwiseOnScreen) {
  auto& emitter = world.CreateObject("Trail").AddComponent<Engine::ParticleSystem>(Engine::ParticleSettings{
      .EmissionRate = 60, .Lifetime = 1, .StartSize = 0.3f, .Velocity = {0, 1, 0}, .MaxParticles = 100});
  Engine::SceneObject& popup = world.CreateObject("Popup");
  popup.GetTransform().SetPosition({0, 2, 0});
  popup.AddComponent<Engine::TextRenderer>("GO 1", Engine::Color{1, 1, 1}, 0.5f);
  RunFrames(20);
  ASSERT_GT(emitter.Particles().size(), 5u);

  const Vec3 eye{-8, 18, -14}, forward = Vec3{0, 1, 0} - eye;
  Vec3 right, up;
  Engine::ViewAxes(forward, right, up);
  BillboardList list;
  list.Build(world, right, up);

  EXPECT_EQ(list.ParticleVertices(), int(emitter.Particles().size()) * 6);
  EXPECT_EQ(list.TextVertices(), 3 * 6) << "a quad per letter, none for the space";
  const Engine::Mat4 view = Engine::ViewProjection(eye, forward, 40, 9.0f / 16, 0.5f, 300);
  const std::vector<float>& v = list.Vertices();
  auto at = [&](int vertex) {
    const auto i = std::size_t(vertex * BillboardList::FloatsPerVertex);
    return view.ProjectPoint({v[i], v[i + 1], v[i + 2]});
  };
  for (int t = 0; t + 2 < list.VertexCount(); t += 3) {
    const Vec3 a = at(t), b = at(t + 1), c = at(t + 2);
    EXPECT_GT((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y), 0) << "triangle " << t / 3;
  }
}

}  // namespace
