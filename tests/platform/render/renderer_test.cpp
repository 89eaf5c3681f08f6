/*
 * Checks how two renderers share materials by slot, and how one of them takes a copy of its own
 * that later edits to the shared material do not reach.
 */
#include "platform/render/renderer.h"
#include "support/world_fixture.h"

namespace {

using Engine::MakeMaterial;
using Engine::Renderer;

class RendererTest : public Testing::WorldTest {};

TEST_F(RendererTest, OwnCopiesStopFollowingTheSharedMaterial) {
  auto sides = MakeMaterial("sides", {0.2f, 0.2f, 0.3f});
  auto floor = MakeMaterial("floor", {1, 1, 1}, "stripes");
  Renderer& a = world.CreateObject("a").AddComponent<Renderer>(Engine::MeshKind::Box, std::vector{sides, floor});
  Renderer& b = world.CreateObject("b").AddComponent<Renderer>(Engine::MeshKind::Box, std::vector{sides, floor});

  auto own = a.OwnMaterial(1);
  EXPECT_TRUE(a.HasOwnCopy(1));
  EXPECT_EQ(a.OwnMaterial(1), own) << "the copy is made once";
  // Edited after the copy was made, so the change shows in b and not in a's copy.
  floor->baseOffset = {0.5f, 0};
  EXPECT_EQ(own->baseOffset, Engine::Vec2(0, 0));
  EXPECT_EQ(b.SharedMaterial(1)->baseOffset, Engine::Vec2(0.5f, 0));
  EXPECT_EQ(a.SharedMaterial(0), sides) << "other slots stay shared";

  a.DestroyOwnMaterial(1);
  EXPECT_FALSE(a.HasOwnCopy(1));
  // The slot is left empty; it does not return to the shared floor material.
  EXPECT_EQ(a.SharedMaterial(1), nullptr);
  // Two materials were given, so slot 7 does not exist and yields null.
  EXPECT_EQ(a.OwnMaterial(7), nullptr);
}

}  // namespace
