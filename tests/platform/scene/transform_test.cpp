/*
 * Checks that world position, yaw and scale follow from local values through the chain of parents,
 * and that setting a world value works back to the local one. The tests build small hierarchies in
 * the fixture's world, change one side and read the other. Moves, turns and changes of parent are
 * covered.
 */
#include "platform/scene/world.h"
#include "support/world_fixture.h"

namespace {

using Engine::Vec3;

class TransformTest : public Testing::WorldTest {
 protected:
  Engine::Transform& Make(Engine::Transform* parent = nullptr) { return world.CreateObject("t", parent).GetTransform(); }
};

TEST_F(TransformTest, ChildrenComposeThroughTurnedAndScaledParents) {
  Engine::Transform& parent = Make();
  parent.SetLocalPosition({10, 0, 0});
  parent.SetLocalYaw(90);
  parent.SetLocalScale({4, 5, 2});
  Engine::Transform& child = Make(&parent);

  struct Case {
    Vec3 local;
    Vec3 world;
  };
  // Under yaw 90 local +z runs along world +x and local +x along world -z; scale applies first.
  const Case cases[] = {
      {{0, 0, 0}, {10, 0, 0}},
      {{0, 0, 1}, {12, 0, 0}},
      {{1, 0, 0}, {10, 0, -4}},
      {{0, 0.5f, 0}, {10, 2.5f, 0}},
  };
  // For local {0, 0, 1} the parent's z scale of 2 gives 2, the turn lays it along world +x, and
  // the parent's x of 10 makes 12.
  for (const Case& c : cases) {
    child.SetLocalPosition(c.local);
    EXPECT_EQ(child.Position(), c.world);
    child.SetPosition(c.world);
    EXPECT_EQ(child.LocalPosition(), c.local) << "setting the world position goes back through the parent";
  }

  child.SetLocalScale({1, 1, 0.5f});
  EXPECT_EQ(child.LossyScale(), Vec3(4, 5, 1));
  EXPECT_EQ(child.Yaw(), 90);
  // The parent is turned by 90, so facing world yaw 0 takes a local yaw of -90.
  child.SetYaw(0);
  EXPECT_EQ(child.LocalYaw(), -90);
}

TEST_F(TransformTest, MovingAParentMovesItsWholeSubtree) {
  Engine::Transform& root = Make();
  Engine::Transform& middle = Make(&root);
  Engine::Transform& leaf = Make(&middle);
  middle.SetLocalPosition({1, 0, 0});
  leaf.SetLocalPosition({0, 0, 1});
  EXPECT_EQ(leaf.Position(), Vec3(1, 0, 1));
  // The leaf's world position was read just before, so a value kept from that read would now be
  // stale two levels down.
  root.SetLocalPosition({0, 3, 0});
  EXPECT_EQ(leaf.Position(), Vec3(1, 3, 1)) << "cached world values follow a change above";
}

TEST_F(TransformTest, ReparentingCanKeepTheWorldPlace) {
  Engine::Transform& a = Make();
  Engine::Transform& b = Make();
  b.SetLocalPosition({5, 0, 5});
  b.SetLocalYaw(90);
  Engine::Transform& child = Make(&a);
  child.SetLocalPosition({1, 2, 3});

  // Parent a is still at the origin, so the world place to keep equals the local {1, 2, 3}.
  child.SetParent(&b, /*keepWorld=*/true);
  EXPECT_EQ(child.Position(), Vec3(1, 2, 3));
  EXPECT_EQ(child.Yaw(), 0);
  child.SetParent(&a);
  EXPECT_EQ(child.Position(), child.LocalPosition()) << "without keepWorld the local values stay";

  child.SetParent(&child);
  EXPECT_EQ(child.Parent(), &a) << "an object cannot become its own parent";
}

}  // namespace
