#include "platform/physics/physics.h"

#include "platform/scene/guarded_call.h"

#include <algorithm>

#include "platform/physics/box_collider.h"
#include "platform/physics/trigger_body.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"

namespace Engine {

Physics::Physics(World& /*world*/) {}

Physics::~Physics() {
  // The world destroys its objects before its systems; this only guards against a stray collider.
  for (BoxCollider* collider : colliders)
    if (collider) collider->physics = nullptr;
  for (TriggerBody* body : bodies) body->physics = nullptr;
}

// --- membership ----------------------------------------------------------------------------

void Physics::Add(BoxCollider& collider) {
  if (collider.physics == this) return;
  // Not left for the next refresh: a scene load leaves every collider of the old scene behind as
  // a gap, and the new scene's first frame should not pay for them.
  if (!gaps.empty()) CloseGaps();
  collider.cacheIndex = colliders.size();
  colliders.push_back(&collider);
  sources.push_back({&collider.GetTransform(), Unread});
  cache.Append();
  collider.physics = this;
  unreadBoxes = true;
  bodyCollidersStale = true;
}

// Leaves a gap that the next refresh closes together with the others: colliders leave by the
// dozen when a road goes, and closing each gap at once would shift every array once for each.
void Physics::Remove(BoxCollider& collider) {
  if (collider.physics != this) return;
  const std::size_t i = collider.cacheIndex;
  colliders[i] = nullptr;
  sources[i].transform = nullptr;
  cache.Clear(i);
  gaps.push_back(i);
  collider.physics = nullptr;
  bodyCollidersStale = true;
  auto involves = [&](const Pair& pair) { return pair.body == &collider || pair.trigger == &collider; };
  std::erase_if(previous, involves);
  if (inTriggerPass) {
    // Still queued for this pass: drop it without shifting what the pass is walking.
    for (auto* queue : {&exits, &enters})
      for (Pair& pair : *queue)
        if (involves(pair)) pair.body = pair.trigger = nullptr;
  }
}

void Physics::AddBody(TriggerBody& body) {
  if (body.physics == this) return;
  bodies.push_back(&body);
  body.physics = this;
  bodyCollidersStale = true;
}

void Physics::RemoveBody(TriggerBody& body) {
  if (body.physics != this) return;
  std::erase(bodies, &body);
  body.physics = nullptr;
  bodyCollidersStale = true;
}

bool Physics::IsLive(const BoxCollider& collider) const {
  return collider.physics == this && !collider.Object().IsDestroying();
}

// --- cache ---------------------------------------------------------------------------------

void Physics::MarkStale(const BoxCollider& collider) {
  sources[collider.cacheIndex].stamp = Unread;
  unreadBoxes = true;
}

void Physics::Renumber(std::size_t from) {
  for (std::size_t i = from; i < colliders.size(); ++i) colliders[i]->cacheIndex = i;
}

void Physics::CloseGaps() {
  std::sort(gaps.begin(), gaps.end());
  Detail::CloseGaps(colliders, gaps);
  Detail::CloseGaps(sources, gaps);
  cache.CloseGaps(gaps);
  Renumber(gaps.front());
  gaps.clear();
}

// Reads again only the boxes whose transform moved (itself or through a parent) or whose shape
// changed since they were read: the runner and the falling pieces move every frame, the rest of
// the road lies still.
void Physics::RefreshCache() {
  if (!gaps.empty()) CloseGaps();
  const unsigned long long changes = Transform::ChangeCount();
  if (!unreadBoxes && changes == seenChangeCount) return;
  // Reading a box changes no membership, so the walk may keep the array and its length at hand.
  BoxSource* const first = sources.data();
  const std::size_t count = sources.size();
  for (std::size_t i = 0; i < count; ++i) {
    BoxSource& source = first[i];
    const unsigned long long stamp = source.transform->ChangeStamp();
    if (stamp == source.stamp) continue;
    source.stamp = stamp;  // before Bounds() reads World(), as the stamp's promise asks
    const BoxCollider& collider = *colliders[i];
    cache.Set(i, collider.Bounds(), collider.IsTrigger());
  }
  seenChangeCount = changes;
  unreadBoxes = false;
}

// --- rays ----------------------------------------------------------------------------------

std::optional<RaycastHit> Physics::RaycastDown(Vec3 origin, float maxDistance, LayerMask mask,
                                               TriggerQuery triggers) {
  RefreshCache();
  const float x = origin.x, y = origin.y, z = origin.z;
  const bool withTriggers = triggers == TriggerQuery::Collide;
  const std::size_t count = cache.Count();
  const float* minX = cache.minX.data();
  const float* maxX = cache.maxX.data();
  const float* minZ = cache.minZ.data();
  const float* maxZ = cache.maxZ.data();
  const float* minY = cache.minY.data();
  const float* maxY = cache.maxY.data();

  std::size_t best = count;
  float bestDistance = maxDistance;
  for (std::size_t i = 0; i < count; ++i) {
    // Written as "inside" tests so that a NaN origin is outside everything.
    if (!(x >= minX[i] && x <= maxX[i] && z >= minZ[i] && z <= maxZ[i] && y >= minY[i])) continue;
    if (cache.isTrigger[i] && !withTriggers) continue;
    const float distance = y > maxY[i] ? y - maxY[i] : 0.0f;
    const bool nearer = best == count ? distance <= bestDistance
                                      : distance < bestDistance || (distance == bestDistance &&
                                                                    colliders[i]->creationOrder <
                                                                        colliders[best]->creationOrder);
    if (!nearer) continue;
    // Layer and destruction are read live for the few boxes under the ray: neither moves a
    // transform's stamp, so a cached copy could be stale.
    const SceneObject& object = colliders[i]->Object();
    if (object.IsDestroying() || !mask.Contains(object.Layer())) continue;
    best = i;
    bestDistance = distance;
  }
  if (best == count) return std::nullopt;
  return RaycastHit{colliders[best], {x, y > maxY[best] ? maxY[best] : y, z}, bestDistance};
}

namespace {
// Rays a pass keeps its nearest boxes for; more are cast in as many passes.
constexpr std::size_t RaysPerPass = 4;
}  // namespace

void Physics::RaycastDown(std::span<const DownRay> rays, std::span<std::optional<RaycastHit>> hits,
                          TriggerQuery triggers) {
  RefreshCache();
  const std::size_t count = std::min(rays.size(), hits.size());
  for (std::size_t first = 0; first < count; first += RaysPerPass) {
    const std::size_t n = std::min(RaysPerPass, count - first);
    RaycastDownBatch(rays.subspan(first, n), hits.subspan(first, n), triggers == TriggerQuery::Collide);
  }
}

// Each ray keeps its own nearest box exactly as the single ray's walk does; a box beyond every
// origin on some axis lies under none of them, which rules out most boxes with one test for all.
// The bounds skip NaN coordinates, or are NaN themselves and rule nothing out: a NaN origin fails
// its own ray's test anyway.
void Physics::RaycastDownBatch(std::span<const DownRay> rays, std::span<std::optional<RaycastHit>> hits,
                               bool withTriggers) {
  const std::size_t n = rays.size();
  float loX = rays[0].origin.x, hiX = loX, loZ = rays[0].origin.z, hiZ = loZ, hiY = rays[0].origin.y;
  for (std::size_t r = 1; r < n; ++r) {
    const Vec3 o = rays[r].origin;
    loX = std::min(loX, o.x);
    hiX = std::max(hiX, o.x);
    loZ = std::min(loZ, o.z);
    hiZ = std::max(hiZ, o.z);
    hiY = std::max(hiY, o.y);
  }
  const std::size_t count = cache.Count();
  const float* minX = cache.minX.data();
  const float* maxX = cache.maxX.data();
  const float* minZ = cache.minZ.data();
  const float* maxZ = cache.maxZ.data();
  const float* minY = cache.minY.data();
  const float* maxY = cache.maxY.data();

  std::size_t best[RaysPerPass];
  float bestDistance[RaysPerPass];
  for (std::size_t r = 0; r < n; ++r) {
    best[r] = count;
    bestDistance[r] = rays[r].maxDistance;
  }
  for (std::size_t i = 0; i < count; ++i) {
    if (hiX < minX[i] || loX > maxX[i] || hiZ < minZ[i] || loZ > maxZ[i] || hiY < minY[i]) continue;
    if (cache.isTrigger[i] && !withTriggers) continue;
    for (std::size_t r = 0; r < n; ++r) {
      const float x = rays[r].origin.x, y = rays[r].origin.y, z = rays[r].origin.z;
      if (!(x >= minX[i] && x <= maxX[i] && z >= minZ[i] && z <= maxZ[i] && y >= minY[i])) continue;
      const float distance = y > maxY[i] ? y - maxY[i] : 0.0f;
      const bool nearer = best[r] == count ? distance <= bestDistance[r]
                                           : distance < bestDistance[r] ||
                                                 (distance == bestDistance[r] &&
                                                  colliders[i]->creationOrder < colliders[best[r]]->creationOrder);
      if (!nearer) continue;
      const SceneObject& object = colliders[i]->Object();
      if (object.IsDestroying() || !rays[r].mask.Contains(object.Layer())) continue;
      best[r] = i;
      bestDistance[r] = distance;
    }
  }
  for (std::size_t r = 0; r < n; ++r) {
    const std::size_t b = best[r];
    if (b == count) {
      hits[r] = std::nullopt;
      continue;
    }
    const Vec3 o = rays[r].origin;
    hits[r] = RaycastHit{colliders[b], {o.x, o.y > maxY[b] ? maxY[b] : o.y, o.z}, bestDistance[r]};
  }
}

// --- triggers ------------------------------------------------------------------------------

void Physics::Step(FramePhase phase, float /*dt*/) {
  if (phase == FramePhase::Triggers) RunTriggers();
}

void Physics::FindBodyColliders() {
  bodyColliders.clear();
  for (TriggerBody* body : bodies)
    for (const auto& component : body->Object().Components())
      if (auto* own = dynamic_cast<BoxCollider*>(component.get()); own && own->physics == this)
        bodyColliders.push_back(own);
  bodyCollidersStale = false;
}

void Physics::FindOverlaps() {
  if (bodyCollidersStale) FindBodyColliders();
  current.clear();
  const std::size_t count = cache.Count();
  for (BoxCollider* own : bodyColliders) {
    const SceneObject& bodyObject = own->Object();
    if (bodyObject.IsDestroying()) continue;
    const std::size_t b = own->cacheIndex;
    for (std::size_t t = 0; t < count; ++t) {
      if (!cache.isTrigger[t] || !cache.Overlap(b, t)) continue;
      BoxCollider* trigger = colliders[t];
      if (&trigger->Object() == &bodyObject || trigger->Object().IsDestroying()) continue;
      current.push_back({own, trigger, own->creationOrder, trigger->creationOrder});
    }
  }
  std::sort(current.begin(), current.end());
  // Two TriggerBody components on one object must not double its events.
  current.erase(std::unique(current.begin(), current.end()), current.end());
}

void Physics::RunTriggers() {
  if (inTriggerPass) return;
  RefreshCache();
  FindOverlaps();

  // Both lists are sorted, so one merge walk splits them into ended and new pairs.
  exits.clear();
  enters.clear();
  auto was = previous.begin(), is = current.begin();
  while (was != previous.end() || is != current.end()) {
    if (is == current.end() || (was != previous.end() && *was < *is)) {
      exits.push_back(*was++);
    } else if (was == previous.end() || *is < *was) {
      enters.push_back(*is++);
    } else {
      ++was;
      ++is;
    }
  }
  // From here on, colliders leaving during a callback take their pairs out of the new set.
  previous.swap(current);

  // Reset even if a callback throws, or triggers would stay silent for the rest of the run.
  struct PassScope {
    bool& flag;
    explicit PassScope(bool& f) : flag(f) { flag = true; }
    ~PassScope() { flag = false; }
  } scope(inTriggerPass);
  for (std::size_t i = 0; i < exits.size(); ++i) Deliver(exits[i], false);
  for (std::size_t i = 0; i < enters.size(); ++i) Deliver(enters[i], true);
}

namespace {

void Notify(SceneObject& object, BoxCollider& other, bool enter) {
  // By index and re-reading the size: a callback may add components to its own object.
  for (std::size_t i = 0; i < object.Components().size(); ++i) {
    if (!object.ActiveInHierarchy()) return;  // a hidden object hears nothing more
    Component& component = *object.Components()[i];
    if (enter)
      GuardedCall("OnTriggerEnter", object, [&] { component.OnTriggerEnter(other); });
    else
      GuardedCall("OnTriggerExit", object, [&] { component.OnTriggerExit(other); });
  }
}

}  // namespace

void Physics::Deliver(Pair pair, bool enter) {
  // Also how an ended pair whose collider is being destroyed drops out without an exit.
  if (!pair.body || !IsLive(*pair.body) || !IsLive(*pair.trigger)) return;
  Notify(pair.trigger->Object(), *pair.body, enter);
  Notify(pair.body->Object(), *pair.trigger, enter);
}

}  // namespace Engine
