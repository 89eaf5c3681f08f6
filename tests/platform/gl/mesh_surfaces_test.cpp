#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/gl/surface_list.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/render_list.h"
#include "platform/render/renderer.h"
#include "platform/render/view_math.h"
#include "platform/scene/scene_object.h"
#include "support/world_fixture.h"

namespace {

using Engine::MakeMaterial;
using Engine::MaterialPtr;
using Engine::SurfaceList;
using Engine::Vec3;

constexpr int Stride = SurfaceList::FloatsPerVertex;

Vec3 At(const std::vector<float>& v, int vertex, int offset = 0) {
  const auto i = static_cast<std::size_t>(vertex * Stride + offset);
  return {v[i], v[i + 1], v[i + 2]};
}
float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 Cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// A six-sided pillar 2 high on a rock that narrows to a point: group 0 the rock, group 1 the
// pillar's side and top. Its triangles are given in whichever winding the builder's helpers make.
Engine::MeshPtr Pillar() {
  Engine::MeshBuilder mesh;
  mesh.AddRingSide(0, {0, 0, 0}, 6, 0, -2, 1, 0);
  mesh.AddRingSide(1, {0, 0, 0}, 6, 1, 0, 1, 2, 0.5f);
  mesh.AddCap(1, {0, 0, 0}, 6, 1, 2, true, 0.5f);
  return mesh.Build();
}

TEST(MeshBuilderTest, EveryTriangleOfASolidFacesAwayFromItsInsideAndGroupsLieTogether) {
  const Engine::MeshPtr mesh = Pillar();
  ASSERT_EQ(mesh->GroupCount(), 2);
  EXPECT_EQ(mesh->groupStart, (std::vector<int>{0, 6, 6 + 12 + 6}));
  for (const Engine::Mesh::Triangle& t : mesh->triangles) {
    const Vec3 a = mesh->positions[t.a], b = mesh->positions[t.b], c = mesh->positions[t.c];
    const Vec3 middle = (a + b + c) / 3;
    EXPECT_GT(Dot(Cross(c - a, b - a), middle - Vec3{0, middle.y > 1.99f ? 1.0f : 0.0f, 0}), 0)
        << "the triangle about " << middle.x << ", " << middle.y << ", " << middle.z << " faces inward";
  }
  EXPECT_FLOAT_EQ(mesh->boundingRadius, std::hypot(1.0f, 2.0f));
}

struct TransformCase {
  const char* name;
  Vec3 scale;
  float yaw;
};
void PrintTo(const TransformCase& c, std::ostream* out) { *out << c.name; }

class MeshSurfacesTest : public Testing::WorldTest {
 protected:
  SurfaceList list;
  MaterialPtr rock = MakeMaterial("Rock", {0.4f, 0.4f, 0.7f});
  MaterialPtr ground = MakeMaterial("Ground", {0.7f, 0.9f, 0.9f});

  Engine::Renderer& Add(const Engine::MeshPtr& mesh, Vec3 position, Vec3 scale = {1, 1, 1}, float yaw = 0) {
    Engine::SceneObject& object = world.CreateObject("Decoration");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetLocalScale(scale);
    object.GetTransform().SetLocalYaw(yaw);
    return object.AddComponent<Engine::Renderer>(mesh, std::vector<MaterialPtr>{rock, ground});
  }
  void Build(Vec3 eye) {
    list.Build(world.System<Engine::RenderList>().Renderers(), eye, [](const std::string&) { return 1u; });
  }
};

class MeshWindingTest : public MeshSurfacesTest, public ::testing::WithParamInterface<TransformCase> {};

// As for boxes: what GL's culling keeps must be all that is sent, lit from the side it shows.
TEST_P(MeshWindingTest, EveryTriangleSentIsWoundAnticlockwiseAndLitOnItsFront) {
  const TransformCase& c = GetParam();
  Add(Pillar(), {0, 0, 0}, c.scale, c.yaw);
  const Vec3 eye{-8, 18, -14};
  Build(eye);
  const Engine::Mat4 view = Engine::ViewProjection(eye, Vec3{0, 0, 0} - eye, 40, 9.0f / 16, 0.5f, 300);
  const std::vector<float>& v = list.Vertices();
  const int count = static_cast<int>(v.size()) / Stride;
  // Seen from above: the whole cap and some of the sides, never all 24 triangles.
  EXPECT_GT(count, 3 * 6);
  EXPECT_LT(count, 3 * 24);
  for (int t = 0; t + 2 < count; t += 3) {
    const Vec3 a = view.ProjectPoint(At(v, t)), b = view.ProjectPoint(At(v, t + 1)), d = view.ProjectPoint(At(v, t + 2));
    EXPECT_GT((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y), 0) << "triangle " << t / 3 << " is clockwise";
    EXPECT_GT(Dot(At(v, t, 3), eye - At(v, t)), 0) << "triangle " << t / 3 << " is lit from behind";
    EXPECT_NEAR(At(v, t, 3).Length(), 1, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Transforms, MeshWindingTest,
                         ::testing::Values(TransformCase{"AsMade", {1, 1, 1}, 0},
                                           TransformCase{"TurnedPartWay", {1, 1, 1}, 37},
                                           TransformCase{"StretchedUnevenly", {3, 0.5f, 1.5f}, 0},
                                           TransformCase{"Mirrored", {-1.2f, 1.2f, 1.2f}, 0}),
                         [](const ::testing::TestParamInfo<TransformCase>& info) { return std::string(info.param.name); });

// Scenery lines the whole run, so most of it is behind the camera: what is out of view or lost in
// the fog costs no vertex, and all that is in view shares one draw per material however many
// copies there are.
TEST_F(MeshSurfacesTest, CopiesOutOfViewAreLeftOutAndTheRestDrawInOneBatchPerMaterial) {
  const Engine::MeshPtr mesh = Pillar();
  const Vec3 eye{0, 20, -30};
  const Engine::Mat4 view = Engine::ViewProjection(eye, Vec3{0, -20, 30}, 44, 9.0f / 16, 1, 220);
  for (int i = 0; i < 30; ++i) Add(mesh, {static_cast<float>(i % 6) * 3 - 8, 0, static_cast<float>(i / 6) * 4});
  Build(eye);
  const std::size_t inView = list.Vertices().size();
  for (int i = 0; i < 30; ++i) Add(mesh, {static_cast<float>(i) * 3, 0, -80});  // behind the eye
  Add(mesh, {-70, 0, 10});                                                     // far off to the side
  Add(mesh, {0, 0, 150});  // ahead, within the far plane, but past the fog's end
  list.SetCullingView(view, eye, 110);
  Build(eye);
  EXPECT_EQ(list.Vertices().size(), inView);
  ASSERT_EQ(list.Batches().size(), 2u);
  EXPECT_EQ(list.Batches()[0].material != list.Batches()[1].material, true);
}

}  // namespace
