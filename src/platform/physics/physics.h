#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <vector>

#include "platform/math/vec3.h"
#include "platform/physics/box_cache.h"
#include "platform/physics/layer_mask.h"
#include "platform/scene/world_system.h"

namespace Engine {

class BoxCollider;
class SceneObject;
class Transform;
class TriggerBody;
class World;

enum class TriggerQuery { Ignore, Collide };

struct RaycastHit {
  BoxCollider* collider = nullptr;
  Vec3 point;
  float distance = 0;
};

// One of the rays a single pass casts together (see Physics::RaycastDown).
struct DownRay {
  Vec3 origin;
  float maxDistance = std::numeric_limits<float>::infinity();
  LayerMask mask = LayerMask::All();
};

// The world's colliders: rays cast straight down, and trigger enter/leave for bodies.
// Reached as world.System<Physics>(); colliders and bodies join it while their object is shown.
//
// Triggers run once per frame after LateUpdate. A pair is a body's BoxCollider (on an object
// with a TriggerBody) and a trigger collider on another object whose boxes share positive volume.
// Against last frame's pairs, the ones that ended get OnTriggerExit and then the new ones get
// OnTriggerEnter, pair by pair in the order the colliders were created: first every component of
// the trigger's object hears it (with the body's collider), then every component of the body's
// object (with the trigger's collider).
//
// A collider that is hidden or destroyed leaves its pairs silently: there is no exit for it, and
// showing it again while it overlaps is a fresh enter. Callbacks may hide, destroy and create
// objects: a pair whose collider was hidden or destroyed by an earlier callback is skipped, but
// a pair once begun finishes, so a trigger that destroys itself on enter still lets the body hear
// that enter; colliders created during the pass take part from the next frame.
class Physics final : public WorldSystem {
 public:
  explicit Physics(World& world);
  ~Physics() override;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;

  // The nearest collider below origin along -y within maxDistance. A box counts when origin's
  // (x, z) lies within its x and z ranges (edges included) and origin is not below its bottom;
  // a ray that starts inside a box hits it at distance 0. Equal distances go to the collider
  // made first.
  std::optional<RaycastHit> RaycastDown(Vec3 origin, float maxDistance = std::numeric_limits<float>::infinity(),
                                        LayerMask mask = LayerMask::All(),
                                        TriggerQuery triggers = TriggerQuery::Ignore);
  // Every ray of `rays` in one pass over the boxes, hits[i] answering rays[i] exactly as a ray of
  // its own would: for probes cast together with nothing moving between them, which then pay for
  // one walk of the boxes instead of one each. Rays past the end of hits are not cast.
  void RaycastDown(std::span<const DownRay> rays, std::span<std::optional<RaycastHit>> hits,
                   TriggerQuery triggers = TriggerQuery::Ignore);

  void Step(FramePhase phase, float dt) override;

  int ColliderCount() const { return static_cast<int>(colliders.size() - gaps.size()); }

 private:
  friend class BoxCollider;
  friend class TriggerBody;

  struct Pair {
    BoxCollider* body;
    BoxCollider* trigger;
    std::uint64_t bodyOrder, triggerOrder;
    bool operator<(const Pair& o) const {
      return bodyOrder != o.bodyOrder ? bodyOrder < o.bodyOrder : triggerOrder < o.triggerOrder;
    }
    bool operator==(const Pair& o) const { return bodyOrder == o.bodyOrder && triggerOrder == o.triggerOrder; }
  };

  void Add(BoxCollider& collider);
  void Remove(BoxCollider& collider);
  void AddBody(TriggerBody& body);
  void RemoveBody(TriggerBody& body);
  // The collider's box must be read again though its transform may not have moved.
  void MarkStale(const BoxCollider& collider);

  void RefreshCache();
  // Up to RaysPerPass rays in one walk of the boxes.
  void RaycastDownBatch(std::span<const DownRay> rays, std::span<std::optional<RaycastHit>> hits, bool withTriggers);
  void Renumber(std::size_t from);
  // Closes every gap at once; call it only when there is one.
  void CloseGaps();
  void RunTriggers();
  void FindBodyColliders();
  void FindOverlaps();
  void Deliver(Pair pair, bool enter);
  bool IsLive(const BoxCollider& collider) const;

  // Where a cached box was read from: the transform, and its change stamp at the reading.
  struct BoxSource {
    const Transform* transform;
    unsigned long long stamp;
  };
  // No transform has this stamp, so a box marked with it is read at the next refresh.
  static constexpr unsigned long long Unread = ~0ull;

  // Entry i of these three is one collider, in the order they joined; the collider knows its i.
  // Nothing depends on that order (ties go by creation order, and trigger pairs are sorted), so a
  // collider joins at the end, however old: a cut shows dozens of fillers made long before the
  // pieces laid after them. A collider going out of the physics leaves a gap (a null entry, an
  // empty box) until the next refresh closes all gaps at once, so rays and trigger passes never
  // meet one.
  std::vector<BoxCollider*> colliders;
  std::vector<BoxSource> sources;
  BoxCache cache;
  std::vector<std::size_t> gaps;
  // The transform change count at the last refresh, and whether a box was marked Unread since.
  unsigned long long seenChangeCount = 0;
  bool unreadBoxes = false;

  std::vector<TriggerBody*> bodies;
  // The registered colliders on the bodies' objects, found again after anyone joins or leaves.
  std::vector<BoxCollider*> bodyColliders;
  bool bodyCollidersStale = true;

  // Reused every frame, so the trigger pass allocates only when the road grows.
  std::vector<Pair> previous, current, exits, enters;
  bool inTriggerPass = false;
};

}  // namespace Engine
