#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/routines/behaviour.h"
#include "platform/routines/routine_scheduler.h"
#include "platform/scene/world.h"
#include "support/world_fixture.h"

namespace Testing {

// What the routines of a test did, each line stamped "@frame".
class Journal {
 public:
  void Note(const std::string& what) {
    lines.push_back(what + "@" + std::to_string(Engine::World::Current()->FrameCount()));
  }
  std::vector<std::string> Take() { return std::exchange(lines, {}); }

 private:
  std::vector<std::string> lines;
};

// A local of a routine that notes "<name> gone" when the routine's frame is destroyed.
class Guard {
 public:
  Guard(Journal& journal_, std::string name_) : journal(journal_), name(std::move(name_)) {}
  Guard(const Guard&) = delete;
  Guard& operator=(const Guard&) = delete;
  ~Guard() { journal.Note(name + " gone"); }

 private:
  Journal& journal;
  std::string name;
};

// Runs whatever routines a test starts on it.
class Runner : public Engine::Behaviour {};

// Stops its routines itself from OnDisable and OnDestroy, before the scheduler would.
class TidyRunner : public Engine::Behaviour {
 public:
  void OnDisable() override { StopAllRoutines(); }
  void OnDestroy() override { StopAllRoutines(); }
};

// Notes its name once per resume for `ticks` frames, then notes that it ends.
inline Engine::Routine Ticker(Journal& journal, std::string name, int ticks) {
  for (int i = 0; i < ticks; ++i) {
    journal.Note(name);
    co_await Engine::NextFrame();
  }
  journal.Note(name + " ends");
}

// Waits frame after frame until stopped; its guard tells when that happened.
inline Engine::Routine Spinner(Journal& journal, std::string name) {
  Guard guard(journal, name);
  for (;;) co_await Engine::NextFrame();
}

// The journal outlives the world (bases go in reverse order), so guards that the world's
// teardown destroys can still write to it.
struct JournalHolder {
  Journal journal;
};

class RoutineTest : public JournalHolder, public WorldTest {
 protected:
  template <class R = Runner>
  R& MakeRunner(const std::string& name, Engine::Transform* parent = nullptr) {
    return world.CreateObject(name, parent).AddComponent<R>();
  }
  Engine::RoutineScheduler& Scheduler() { return world.System<Engine::RoutineScheduler>(); }
  std::vector<std::string> Take() { return journal.Take(); }
};

using Lines = std::vector<std::string>;

}  // namespace Testing
