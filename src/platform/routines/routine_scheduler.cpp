#include "platform/routines/routine_scheduler.h"

#include <exception>
#include <limits>
#include <utility>

#include "platform/log.h"
#include "platform/routines/behaviour.h"
#include "platform/scene/borrowed_vector.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

namespace Engine {

namespace {

// Seconds waits end this much early, so that a wait of a whole number of frames is not pushed
// one frame late by the rounding of the summed frame times.
constexpr double TimeTolerance = 1e-6;
constexpr std::size_t NoEntry = std::numeric_limits<std::size_t>::max();

bool Runs(const SceneObject& object) { return object.ActiveInHierarchy() && !object.IsDestroying(); }

// "routine "Fade"" or "a routine", for the middle of a message.
std::string Subject(const std::string& name) { return name.empty() ? "a routine" : "routine \"" + name + "\""; }
// The same at the start of one.
std::string CapitalSubject(const std::string& name) { return name.empty() ? "A routine" : "Routine \"" + name + "\""; }

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string Describe(std::exception_ptr failure) {
#if defined(__cpp_exceptions)
  try {
    std::rethrow_exception(std::move(failure));
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
  }
#else
  (void)failure;
#endif
  return "unknown exception";
}

// A build without exceptions (a web build may be one) calls the predicate plainly.
bool Test(bool (*condition)(void*), void* context, std::exception_ptr& failure) {
#if defined(__cpp_exceptions)
  try {
    return condition(context);
  } catch (...) {
    failure = std::current_exception();
  }
  return false;
#else
  (void)failure;
  return condition(context);
#endif
}

}  // namespace

RoutineScheduler::RoutineScheduler(World& world_) : world(world_) {}

RoutineScheduler::~RoutineScheduler() {
  // The world stops every routine as it destroys its objects; this only catches what a
  // destructor might have started since. By index: a frame's destructors may start routines.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    Entry& entry = entries[i];
    if (!entry.stopped) {
      entry.stopped = true;
      ReleaseSlot(entry.self);
    }
    if (entry.root) std::exchange(entry.root, {}).destroy();
  }
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine, std::string name) {
  SceneObject& object = owner.Object();
  if (object.IsDestroying() || !object.ActiveInHierarchy()) {
    Log::Error("Cannot start " + Subject(name) + " on " + (object.IsDestroying() ? "destroyed" : "hidden") +
               " object " + Quoted(object.Name()));
    return {};
  }
  if (!routine.IsPending()) {
    Log::Error("Cannot start " + Subject(name) + " on " + Quoted(object.Name()) + ": it has no body left to run");
    return {};
  }

  const RoutineHandle handle(Detail::Routines().Acquire());
  *Detail::Routines().Get(handle.id) = static_cast<std::uint32_t>(entries.size());

  Entry& entry = entries.emplace_back();
  entry.root = entry.leaf = routine.Release();
  entry.object = &object;
  entry.owner = &owner;
  entry.self = handle;
  entry.objectHandle = object.Handle();
  entry.name = std::move(name);
  byObject[&object].push_back(handle);
  object.AskHiddenNotice();  // hiding it stops its routines
  ++runningCount;

  Drive(entries.size() - 1);
  return handle;
}

void RoutineScheduler::Stop(const Behaviour& owner, RoutineHandle routine) {
  const std::size_t index = IndexOf(routine);
  if (index == NoEntry) return;
  const Entry& entry = entries[index];
  if (entry.owner != &owner) {
    Log::Warning("Cannot stop " + Subject(entry.name) + " from a behaviour it was not started on (of " +
                 Quoted(owner.Object().Name()) + ")");
    return;
  }
  End(index);
}

void RoutineScheduler::Stop(const Behaviour& owner, std::string_view name) {
  if (!name.empty()) StopMatching(owner, name, false);
}

void RoutineScheduler::StopAll(const Behaviour& owner) { StopMatching(owner, {}, true); }

void RoutineScheduler::StopMatching(const Behaviour& owner, std::string_view name, bool any) {
  // Up to the present end only: a destructor run by a stop may start new routines on this
  // behaviour, and those were not asked to stop.
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Entry& entry = entries[i];
    if (!entry.stopped && entry.owner == &owner && (any || entry.name == name)) End(i);
  }
}

void RoutineScheduler::OnObjectHidden(SceneObject& object) { StopObject(object, false); }

void RoutineScheduler::OnObjectDestroyed(SceneObject& object) { StopObject(object, true); }

void RoutineScheduler::StopObject(SceneObject& object, bool destroyed) {
  auto found = byObject.find(&object);
  if (found == byObject.end()) return;
  // Taken out first: stopping runs destructors, which may start and stop other routines.
  BorrowedVector<RoutineHandle> running(spareRunning);
  running->swap(found->second);
  if (destroyed) byObject.erase(found);
  for (RoutineHandle routine : *running) {
    const std::size_t index = IndexOf(routine);
    if (index != NoEntry) End(index);
  }
}

void RoutineScheduler::Step(FramePhase phase, float /*dt*/) {
  if (phase != FramePhase::Routines) return;
  const std::uint64_t frame = world.FrameCount();
  const double now = world.Time();
  // Routines started during the pass land past `count` and wait for the next one.
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Entry& entry = entries[i];
    if (entry.stopped || entry.running) continue;  // running: a frame stepped from inside a routine
    if (!Runs(*entry.object)) {
      End(i);
      continue;
    }
    if (IsDue(i, frame, now)) Drive(i);
  }
  Compact();
}

bool RoutineScheduler::IsDue(std::size_t index, std::uint64_t frame, double now) {
  Entry& entry = entries[index];
  if (frame <= entry.afterFrame) return false;
  switch (entry.kind) {
    case Detail::WaitKind::Time:
      return now >= entry.until;
    case Detail::WaitKind::Routine:
      return !entry.awaited.IsRunning();
    case Detail::WaitKind::Condition: {
      // The predicate is game code: it may stop this routine or start others, so it counts as
      // the routine running.
      entry.running = true;
      ++driveDepth;
      std::exception_ptr failure;
      const bool due = Test(entry.condition, entry.context, failure);
      --driveDepth;
      Entry& after = entries[index];
      after.running = false;
      if (failure) ReportFailure(after, failure);
      if (failure || after.stopped || !Runs(*after.object)) {
        End(index);
        return false;
      }
      return due;
    }
    case Detail::WaitKind::Child:
    case Detail::WaitKind::Done:
      break;
  }
  return false;
}

void RoutineScheduler::Drive(std::size_t index) {
  ++driveDepth;
  entries[index].running = true;
  Detail::RoutineFrame leaf = entries[index].leaf;
  // A trampoline rather than symmetric transfer: nested routines that end at once may follow
  // each other without bound, and this keeps the stack flat on every compiler.
  for (;;) {
    leaf.resume();
    const Entry& entry = entries[index];
    if (entry.stopped || !Runs(*entry.object)) break;
    const Detail::Wait& wait = leaf.promise().wait;
    if (wait.kind == Detail::WaitKind::Child) {
      leaf = wait.child;
    } else if (wait.kind == Detail::WaitKind::Done && leaf.promise().parent) {
      leaf = leaf.promise().parent;
    } else {
      break;
    }
  }
  --driveDepth;

  Entry& entry = entries[index];
  entry.running = false;
  entry.leaf = leaf;
  const bool ended = leaf.promise().wait.kind == Detail::WaitKind::Done && !leaf.promise().parent;
  if (ended && leaf.promise().exception) ReportFailure(entry, std::exchange(leaf.promise().exception, {}));
  if (ended || entry.stopped || !Runs(*entry.object))
    End(index);
  else
    Arm(entry, leaf.promise().wait);
}

void RoutineScheduler::Arm(Entry& entry, const Detail::Wait& wait) {
  entry.afterFrame = world.FrameCount();
  entry.kind = wait.kind;
  switch (wait.kind) {
    case Detail::WaitKind::Time:
      // Written so that not-a-number counts as zero.
      entry.until = world.Time() + (wait.seconds > 0 ? static_cast<double>(wait.seconds) : 0.0) - TimeTolerance;
      break;
    case Detail::WaitKind::Condition:
      if (wait.condition) {
        entry.condition = wait.condition;
        entry.context = wait.context;
      } else {
        const SceneObject* object = entry.objectHandle.Get();
        Log::Error(CapitalSubject(entry.name) + (object ? " on " + Quoted(object->Name()) : std::string()) +
                   " waits until an empty condition; it goes on next frame");
        entry.kind = Detail::WaitKind::Time;
        entry.until = world.Time() - TimeTolerance;
      }
      break;
    case Detail::WaitKind::Routine:
      entry.awaited = wait.routine;
      break;
    case Detail::WaitKind::Child:
    case Detail::WaitKind::Done:
      break;
  }
}

void RoutineScheduler::End(std::size_t index) {
  Entry& entry = entries[index];
  if (!entry.stopped) {
    entry.stopped = true;
    --runningCount;
    ReleaseSlot(entry.self);
    auto found = byObject.find(entry.object);
    if (found != byObject.end()) std::erase(found->second, entry.self);
  }
  if (entry.running || !entry.root) return;
  Detail::RoutineFrame root = std::exchange(entry.root, {});
  entry.leaf = {};
  ++endedSinceCompaction;
  // Runs the destructors of the routine's locals, which may start and stop routines: `entry`
  // may have moved by the time this returns.
  root.destroy();
}

void RoutineScheduler::ReportFailure(const Entry& entry, std::exception_ptr failure) const {
  const SceneObject* object = entry.objectHandle.Get();
  Log::Error(CapitalSubject(entry.name) + (object ? " on " + Quoted(object->Name()) : std::string()) +
             " failed: " + Describe(std::move(failure)));
}

void RoutineScheduler::ReleaseSlot(RoutineHandle routine) { Detail::Routines().Release(routine.id); }

std::size_t RoutineScheduler::IndexOf(RoutineHandle routine) const {
  const std::uint32_t* entry = Detail::Routines().Get(routine.id);
  return entry ? *entry : NoEntry;
}

void RoutineScheduler::Compact() {
  if (driveDepth > 0 || endedSinceCompaction == 0) return;
  Detail::RoutinePool& slots = Detail::Routines();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].stopped && !entries[i].root) continue;
    if (kept != i) {
      entries[kept] = std::move(entries[i]);
      if (!entries[kept].stopped) *slots.Get(entries[kept].self.id) = static_cast<std::uint32_t>(kept);
    }
    ++kept;
  }
  entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(kept), entries.end());
  endedSinceCompaction = 0;
}

}  // namespace Engine
