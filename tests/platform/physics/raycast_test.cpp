#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "support/world_fixture.h"

using Engine::BoxCollider;
using Engine::LayerMask;
using Engine::SceneObject;
using Engine::TriggerQuery;
using Engine::Vec3;

namespace {

class RaycastTest : public Testing::WorldTest {
 protected:
  Engine::Physics& physics = world.System<Engine::Physics>();

  // A road piece: a box collider of the given size (5 high unless said otherwise) centred on the
  // object, which sits at `position` with `yaw`, optionally under a parent.
  SceneObject& Box(const std::string& name, Vec3 position, Vec3 size = {2, 5, 4}, float yaw = 0,
                   SceneObject* parent = nullptr) {
    SceneObject& object = world.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    object.GetTransform().SetLocalPosition(position);
    object.GetTransform().SetLocalYaw(yaw);
    object.AddComponent<BoxCollider>().SetSize(size);
    return object;
  }

  // The name of what the ray hits, or "" for nothing.
  std::string HitName(Vec3 origin, float maxDistance = std::numeric_limits<float>::infinity(),
                      LayerMask mask = LayerMask::All(), TriggerQuery triggers = TriggerQuery::Ignore) {
    std::optional<Engine::RaycastHit> hit = physics.RaycastDown(origin, maxDistance, mask, triggers);
    return hit ? hit->collider->Object().Name() : "";
  }
};

// One scene of separate lanes along x, each showing one rule.
class RaycastTableTest : public RaycastTest {
 protected:
  void SetUp() override {
    Box("ground", {0, 0, 0});  // x -1..1, y -2.5..2.5, z -2..2

    Box("floor3", {10, -10, 0});
    Box("layered", {10, 0, 0}).SetLayer(3);

    Box("floorT", {20, -10, 0});
    Box("trigger", {20, 0, 0}).GetComponent<BoxCollider>()->SetIsTrigger(true);

    Box("low", {30, 0, 0});
    Box("high", {30, 10, 0});  // top at 12.5

    // Two boxes in the same place: the first made wins, even when it joins the physics last.
    SceneObject& tieFirst = Box("tieFirst", {40, 0, 0});
    Box("tieSecond", {40, 0, 0});
    tieFirst.SetActive(false);
    tieFirst.SetActive(true);
    // Renewed, the first made counts as made after the other: hidden at the time, or shown.
    for (float x : {120.0f, 130.0f}) {
      SceneObject& renewed = Box("renewed", {x, 0, 0});
      Box("other", {x, 0, 0});
      const bool hidden = x == 120.0f;
      if (hidden) renewed.SetActive(false);
      renewed.GetComponent<BoxCollider>()->RenewCreationOrder();
      if (hidden) renewed.SetActive(true);
    }

    // A long box turned a quarter, its centre moved along its own length: x 48..56, z -1..1.
    Box("turned", {50, 0, 0}, {2, 5, 8}, 90).GetComponent<BoxCollider>()->SetCenter({0, 0, 2});

    // A corner square two levels down a turned tree: local +z of the parent is world +x.
    SceneObject& piece = Box("piece", {70, 0, 0}, {1, 5, 1}, 90);
    SceneObject& corner = Box("corner", {0, 0, 4}, {1, 5, 1}, 0, &piece);
    Box("cornerCap", {0, 0, 0}, {1, 1, 1}, 90, &corner).GetTransform().SetLocalPosition({0, 10, 0});

    // A stretched turned parent: its local z is scaled by 4 and lies along world +x.
    SceneObject& stretch = world.CreateObject("stretch");
    stretch.GetTransform().SetLocalPosition({90, 0, 0});
    stretch.GetTransform().SetLocalYaw(90);
    stretch.GetTransform().SetLocalScale({1, 1, 4});
    Box("stretched", {0, 0, 1}, {1, 5, 1}, 0, &stretch);  // x 92..96, z -0.5..0.5

    // Any other yaw covers the turned corners: x and z 110 +- 1.414.
    Box("diamond", {110, 0, 0}, {2, 5, 2}, 45);
  }

  struct Case {
    const char* what;
    Vec3 origin;
    float maxDistance;
    LayerMask mask;
    TriggerQuery triggers;
    const char* expected;
    float distance;
  };
  // A ray per rule, down one of the lanes, with what it hits and how far down.
  static std::vector<Case> Cases() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::nanf("");
    const LayerMask all = LayerMask::All();
    const TriggerQuery ignore = TriggerQuery::Ignore;
    return {
        {"centre of the top", {0, 10, 0}, inf, all, ignore, "ground", 7.5f},
        {"x-z corner is inside", {1, 10, -2}, inf, all, ignore, "ground", 7.5f},
        {"just past the x edge", {1.001f, 10, 0}, inf, all, ignore, "", 0},
        {"just past the z edge", {0, 10, 2.001f}, inf, all, ignore, "", 0},
        {"length exactly reaches the top", {0, 10, 0}, 7.5f, all, ignore, "ground", 7.5f},
        {"length too short", {0, 10, 0}, 7.4f, all, ignore, "", 0},
        {"zero length from the top face", {0, 2.5f, 0}, 0, all, ignore, "ground", 0},
        {"origin inside", {0, 1, 0}, 0, all, ignore, "ground", 0},
        {"origin on the bottom face", {0, -2.5f, 0}, inf, all, ignore, "ground", 0},
        {"origin below the box", {0, -2.6f, 0}, inf, all, ignore, "", 0},
        {"negative length", {0, 10, 0}, -1, all, ignore, "", 0},
        {"NaN length", {0, 10, 0}, nan, all, ignore, "", 0},
        {"NaN origin", {nan, 10, 0}, inf, all, ignore, "", 0},
        {"NaN height", {0, nan, 0}, inf, all, ignore, "", 0},
        {"mask without the layer", {10, 10, 0}, inf, LayerMask::Of({0, 1}), ignore, "floor3", 17.5f},
        {"mask with the layer", {10, 10, 0}, inf, LayerMask::Of({3}), ignore, "layered", 7.5f},
        {"empty mask", {10, 10, 0}, inf, LayerMask::None(), ignore, "", 0},
        {"trigger ignored", {20, 10, 0}, inf, all, ignore, "floorT", 17.5f},
        {"trigger collided", {20, 10, 0}, inf, all, TriggerQuery::Collide, "trigger", 7.5f},
        {"nearest of two stacked", {30, 20, 0}, inf, all, ignore, "high", 7.5f},
        {"between two stacked", {30, 5, 0}, inf, all, ignore, "low", 2.5f},
        {"tie goes to the first made", {40, 10, 0}, inf, all, ignore, "tieFirst", 7.5f},
        {"renewed while hidden counts as made last", {120, 10, 0}, inf, all, ignore, "other", 7.5f},
        {"renewed while shown counts as made last", {130, 10, 0}, inf, all, ignore, "other", 7.5f},
        {"turned box far end", {56, 10, 1}, inf, all, ignore, "turned", 7.5f},
        {"turned box unturned footprint", {50, 10, 2}, inf, all, ignore, "", 0},
        {"turned box, centre offset", {48, 10, 0}, inf, all, ignore, "turned", 7.5f},
        {"turned box, behind its offset", {47.9f, 10, 0}, inf, all, ignore, "", 0},
        {"child of a turned parent, under its cap", {74.5f, 9, 0.5f}, inf, all, ignore, "corner", 6.5f},
        {"child where unturned", {70, 10, 4}, inf, all, ignore, "", 0},
        {"grandchild above it", {74, 20, 0}, inf, all, ignore, "cornerCap", 9.5f},
        {"scaled parent, stretched end", {96, 10, 0.5f}, inf, all, ignore, "stretched", 7.5f},
        {"scaled parent, not stretched in z", {94, 10, 0.6f}, inf, all, ignore, "", 0},
        {"eighth turn reaches its corners", {111.4f, 10, 0}, inf, all, ignore, "diamond", 7.5f},
        {"past the turned corner", {111.5f, 10, 0}, inf, all, ignore, "", 0},
    };
  }
};

TEST_F(RaycastTableTest, HitsFollowTheRules) {
  const std::vector<Case> cases = Cases();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::optional<Engine::RaycastHit> hit = physics.RaycastDown(c.origin, c.maxDistance, c.mask, c.triggers);
    EXPECT_EQ(hit ? hit->collider->Object().Name() : "", c.expected);
    if (!hit) continue;
    EXPECT_EQ(hit->distance, c.distance);
    EXPECT_EQ(hit->point, Vec3(c.origin.x, c.origin.y - c.distance, c.origin.z));
  }
}

// A pass casting several rays answers each as it would be answered alone, whatever the rays it
// shares the pass with: pairs across lanes and within one, NaN among them, and more rays than one
// pass holds.
TEST_F(RaycastTableTest, RaysCastTogetherAnswerAsAlone) {
  const std::vector<Case> cases = Cases();
  const auto expectSame = [](const std::optional<Engine::RaycastHit>& together,
                             const std::optional<Engine::RaycastHit>& alone) {
    ASSERT_EQ(together.has_value(), alone.has_value());
    if (!alone) return;
    EXPECT_EQ(together->collider, alone->collider);
    EXPECT_EQ(together->distance, alone->distance);
    EXPECT_EQ(together->point, alone->point);
  };
  const auto alone = [&](const Case& c) { return physics.RaycastDown(c.origin, c.maxDistance, c.mask, c.triggers); };
  for (const Case& a : cases)
    for (const Case& b : cases) {
      if (a.triggers != b.triggers) continue;
      SCOPED_TRACE(std::string(a.what) + " with " + b.what);
      const Engine::DownRay rays[2] = {{a.origin, a.maxDistance, a.mask}, {b.origin, b.maxDistance, b.mask}};
      std::optional<Engine::RaycastHit> hits[2];
      physics.RaycastDown(rays, hits, a.triggers);
      expectSame(hits[0], alone(a));
      expectSame(hits[1], alone(b));
    }

  std::vector<Engine::DownRay> rays;
  std::vector<const Case*> cast;
  for (const Case& c : cases)
    if (c.triggers == TriggerQuery::Ignore) {
      rays.push_back({c.origin, c.maxDistance, c.mask});
      cast.push_back(&c);
    }
  std::vector<std::optional<Engine::RaycastHit>> hits(rays.size());
  physics.RaycastDown(rays, hits);
  for (std::size_t i = 0; i < cast.size(); ++i) {
    SCOPED_TRACE(std::string("all at once: ") + cast[i]->what);
    expectSame(hits[i], alone(*cast[i]));
  }
}

TEST_F(RaycastTest, QuarterTurnsGiveExactWorldBoxes) {
  // Turned by 90 in two steps, under a parent turned by -180 and scaled: still exactly axis-aligned.
  SceneObject& root = world.CreateObject("root");
  root.GetTransform().SetLocalYaw(-180);
  root.GetTransform().SetLocalScale({2, 1, 3});
  SceneObject& mid = world.CreateObject("mid", &root.GetTransform());
  mid.GetTransform().SetLocalYaw(90);
  SceneObject& leaf = Box("leaf", {1, 0, 0}, {1, 5, 2}, 180, &mid);
  leaf.GetComponent<BoxCollider>()->SetCenter({0.5f, 0, 0});
  // In mid's space the box is x 0..1, z -1..1; mid turns it onto root's x -1..1, z -1..0.
  EXPECT_EQ(leaf.GetComponent<BoxCollider>()->Bounds(), (Engine::BoxBounds{{-2, -2.5f, 0}, {2, 2.5f, 3}}));
}

TEST_F(RaycastTest, HiddenAndDestroyedCollidersAreNeverHit) {
  SceneObject& parent = world.CreateObject("parent");
  SceneObject& box = Box("box", {0, 0, 0}, {2, 5, 4}, 0, &parent);
  Box("below", {0, -10, 0});
  EXPECT_EQ(HitName({0, 10, 0}), "box");

  parent.SetActive(false);
  EXPECT_EQ(HitName({0, 10, 0}), "below") << "hiding a parent hides the child's collider";
  parent.SetActive(true);
  EXPECT_EQ(HitName({0, 10, 0}), "box");

  world.Destroy(box);
  EXPECT_EQ(HitName({0, 10, 0}), "below") << "gone at once, though freed only at the frame's end";
  RunFrames(1);
  EXPECT_EQ(HitName({0, 10, 0}), "below");
  EXPECT_EQ(physics.ColliderCount(), 1);

  SceneObject* late = nullptr;
  world.Build([&] {
    late = &Box("late", {0, 0, 0});
    late->SetActive(false);
  });
  EXPECT_EQ(HitName({0, 10, 0}), "below") << "made hidden, never woken";
  late->SetActive(true);
  EXPECT_EQ(HitName({0, 10, 0}), "late");
}

TEST_F(RaycastTest, CacheFollowsEveryChange) {
  SceneObject& parent = world.CreateObject("parent");
  SceneObject& box = Box("box", {0, 0, 0}, {2, 5, 4}, 0, &parent);
  BoxCollider& collider = *box.GetComponent<BoxCollider>();
  ASSERT_EQ(HitName({0, 10, 0}), "box");

  box.GetTransform().SetLocalPosition({5, 0, 0});
  EXPECT_EQ(HitName({0, 10, 0}), "");
  EXPECT_EQ(HitName({5, 10, 0}), "box");

  parent.GetTransform().SetLocalPosition({0, 0, 10});
  EXPECT_EQ(HitName({5, 10, 10}), "box") << "moving the parent moves the child";

  // None of these touch a transform, so the change counter alone would miss them.
  collider.SetCenter({0, 0, 3});
  EXPECT_EQ(HitName({5, 10, 14.5f}), "box");
  collider.SetSize({2, 5, 1});
  EXPECT_EQ(HitName({5, 10, 14.5f}), "");
  EXPECT_EQ(HitName({5, 10, 13.5f}), "box");
  collider.SetIsTrigger(true);
  EXPECT_EQ(HitName({5, 10, 13.5f}), "");
  collider.SetIsTrigger(false);
  box.SetLayer(7);
  EXPECT_EQ(HitName({5, 10, 13.5f}, std::numeric_limits<float>::infinity(), LayerMask::Of({0})), "");
  EXPECT_EQ(HitName({5, 10, 13.5f}, std::numeric_limits<float>::infinity(), LayerMask::Of({7})), "box");
}

// Only boxes that moved are read again, so each must keep its place in the cache as others leave
// and rejoin around it, and a move must reach it however it came about.
TEST_F(RaycastTest, CacheFollowsMovesAsCollidersLeaveAndRejoin) {
  SceneObject& first = Box("first", {0, 0, 0});
  SceneObject& root = world.CreateObject("root");
  SceneObject& middle = world.CreateObject("middle", &root.GetTransform());
  SceneObject& leaf = Box("leaf", {10, 0, 0}, {2, 5, 4}, 0, &middle);
  SceneObject& last = Box("last", {20, 0, 0});
  ASSERT_EQ(HitName({0, 10, 0}), "first");
  ASSERT_EQ(HitName({10, 10, 0}), "leaf");

  first.SetActive(false);
  EXPECT_EQ(HitName({0, 10, 0}), "");
  EXPECT_EQ(HitName({10, 10, 0}), "leaf") << "the later boxes moved down a place, unread";
  EXPECT_EQ(HitName({20, 10, 0}), "last");

  // The second change stops at the middle, already stale from the first.
  middle.GetTransform().SetLocalPosition({5, 0, 0});
  root.GetTransform().SetLocalPosition({0, 0, 30});
  EXPECT_EQ(HitName({15, 10, 30}), "leaf");
  EXPECT_EQ(HitName({10, 10, 0}), "");

  // Someone else reading the leaf's world first must not hide the next move from the rays.
  root.GetTransform().SetLocalPosition({0, 0, 40});
  EXPECT_EQ(leaf.GetTransform().Position(), Vec3(15, 0, 40));
  EXPECT_EQ(HitName({15, 10, 40}), "leaf");

  first.GetTransform().SetLocalPosition({0, 0, -20});  // moved while hidden
  first.SetActive(true);
  EXPECT_EQ(HitName({0, 10, -20}), "first");
  EXPECT_EQ(HitName({0, 10, 0}), "");
  last.GetTransform().SetLocalPosition({20, 0, 5});
  EXPECT_EQ(HitName({20, 10, 5}), "last") << "moved after the boxes before it shifted";
  EXPECT_EQ(HitName({15, 10, 40}), "leaf");

  // Several leaving between two rays, last first, and one joining before the next ray.
  last.SetActive(false);
  first.SetActive(false);
  Box("twin", {15, 0, 40});  // on the leaf, made after it
  leaf.GetTransform().SetLocalPosition({10, 0, 1});
  EXPECT_EQ(HitName({20, 10, 5}), "");
  EXPECT_EQ(HitName({0, 10, -20}), "");
  EXPECT_EQ(HitName({15, 10, 40.5f}), "leaf") << "the first made of two equal boxes";
  EXPECT_EQ(physics.ColliderCount(), 2);
  leaf.SetActive(false);
  EXPECT_EQ(HitName({15, 10, 40.5f}), "twin");
  last.SetActive(true);
  EXPECT_EQ(HitName({20, 10, 5}), "last");
}

TEST_F(RaycastTest, BadSizesNeverCrashOrHitEverywhere) {
  Box("inverted", {0, 0, 0}, {-2, -5, -4});
  EXPECT_EQ(HitName({0.9f, 10, 1.9f}), "inverted") << "a negative size covers the same box";
  Box("nan", {10, 0, 0}, {std::nanf(""), 5, 4});
  Box("huge", {20, 0, 0}, {std::numeric_limits<float>::infinity(), 5, 4});
  EXPECT_EQ(HitName({10, 10, 0}), "");
  EXPECT_EQ(HitName({100, 10, 0}), "");
  Box("badLayer", {30, 0, 0}).SetLayer(40);
  EXPECT_EQ(HitName({30, 10, 0}), "") << "a layer outside 0..31 is in no mask";
}

TEST(LayerMaskTest, IgnoresLayersOutOfRange) {
  constexpr LayerMask mask = LayerMask::Of({0, 5, 31, 32, -1});
  static_assert(mask.Bits() == ((1u << 0) | (1u << 5) | (1u << 31)));
  EXPECT_TRUE(mask.Contains(31));
  EXPECT_FALSE(mask.Contains(4));
  EXPECT_FALSE(LayerMask::All().Contains(32));
  EXPECT_FALSE(LayerMask::All().Contains(-1));
}

}  // namespace
