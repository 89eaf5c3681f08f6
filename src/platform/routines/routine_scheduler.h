#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/routines/routine.h"
#include "platform/routines/routine_handle.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/world_system.h"

namespace Engine {

class Behaviour;
class SceneObject;
class World;

// Runs the world's routines: world.System<RoutineScheduler>(). Game code goes through
// Behaviour; this is the machinery and the rules behind it.
//
// Starting. A routine runs on a behaviour's object. Start runs its body at once, up to its first
// suspension; one that ends without suspending is done before Start returns. Starting on a
// hidden object or one being destroyed logs an error and gives an empty handle.
//
// Resuming. Once a frame, after every Update (FramePhase::Routines), routines whose wait is over
// resume in the order they were started (see waits.h for when each wait is over). A routine
// started during this pass runs to its first suspension at once and is not resumed again in the
// same pass. A nested routine (`co_await child`) is part of its parent: it starts at once, the
// parent goes on as soon as it ends, and stopping the parent stops it. Awaiting a handle goes on
// at once when that routine is not running (so a routine awaiting its own handle waits until it
// is stopped).
//
// Stopping. By handle, by name, all of a behaviour's, or because the object is hidden or
// destroyed (hiding a parent hides its children). A stopped routine is never resumed again and
// its frame is destroyed, so the destructors of its locals run, innermost nested routine first.
// The frame is never destroyed while it executes: a routine that stops itself, hides its own
// object, or is stopped by a routine it is running nested or has just started, is marked at once
// (its handle reads not running) and goes on to its next suspension or its end, where its frame
// is destroyed. Destroying an object is noticed at the scheduler's next look at it: no routine of
// it resumes after World::Destroy; a routine destroying its own object is stopped at its next
// suspension, the others in the next routine pass or when the object goes at the frame's end.
//
// Failing. An exception escaping a routine (or thrown by its WaitUntil predicate) is logged with
// the routine's name and ends that routine only; the frame goes on. Inside nested routines it
// first comes out of the parent's co_await, where the parent may catch it.
class RoutineScheduler : public WorldSystem {
 public:
  explicit RoutineScheduler(World& world);
  ~RoutineScheduler() override;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  RoutineHandle Start(Behaviour& owner, Routine routine, std::string name);
  // Stops a routine started on this owner; a handle of another behaviour's routine is refused
  // with a warning.
  void Stop(const Behaviour& owner, RoutineHandle routine);
  // Every routine of that name started on this owner. An empty name matches none.
  void Stop(const Behaviour& owner, std::string_view name);
  void StopAll(const Behaviour& owner);

  // Routines started and neither ended nor stopped.
  int RunningCount() const { return runningCount; }

  void Step(FramePhase phase, float dt) override;
  void OnObjectHidden(SceneObject& object) override;
  void OnObjectDestroyed(SceneObject& object) override;

 private:
  struct Entry {
    Detail::RoutineFrame root;  // owned; null once destroyed
    Detail::RoutineFrame leaf;  // the innermost nested routine: the one that resumes
    SceneObject* object = nullptr;
    const Behaviour* owner = nullptr;
    // The wait of the leaf, in the clock's terms.
    double until = 0;
    std::uint64_t afterFrame = 0;
    bool (*condition)(void*) = nullptr;
    void* context = nullptr;
    RoutineHandle awaited;
    RoutineHandle self;
    Detail::WaitKind kind = Detail::WaitKind::Time;
    bool stopped = false;
    bool running = false;
    ObjectHandle objectHandle;  // for messages about a routine whose object may be gone
    std::string name;
  };

  void Drive(std::size_t index);
  bool IsDue(std::size_t index, std::uint64_t frame, double now);
  void Arm(Entry& entry, const Detail::Wait& wait);
  void End(std::size_t index);
  void StopObject(SceneObject& object, bool destroyed);
  void StopMatching(const Behaviour& owner, std::string_view name, bool any);
  void ReportFailure(const Entry& entry, std::exception_ptr failure) const;
  void Compact();
  std::size_t IndexOf(RoutineHandle routine) const;
  static void ReleaseSlot(RoutineHandle routine);

  World& world;
  std::vector<Entry> entries;  // start order
  // Running routines by object, so hiding many objects stays linear in what it stops. An object
  // keeps its place until it is destroyed, so the next routine on it (a reused road piece's) does
  // not allocate one.
  std::unordered_map<const SceneObject*, std::vector<RoutineHandle>> byObject;
  std::vector<RoutineHandle> spareRunning;
  int runningCount = 0;
  int endedSinceCompaction = 0;
  int driveDepth = 0;
};

}  // namespace Engine
