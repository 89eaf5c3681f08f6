#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Engine {

// Puts the player's files on disk away from the frame. The game hands over whole files and goes
// on; a thread of the writer's own writes them with WriteFileAtomically, so a flush to a phone's
// slow flash never holds up a frame. The app keeps one writer for all its files.
//
// The contract, which save protocols build on:
// - Jobs are performed one at a time, in the order they were submitted, across all paths.
// - Write(path, ...) replaces the bytes of the last queued job instead of adding one when that
//   job is a write of the same path that has not started: the newest bytes win and the file is
//   written once. A job for another path submitted in between keeps both writes, in order.
// - Each write replaces the file atomically: a process killed at any moment leaves every file
//   with its old or its new bytes, never a mix. Jobs not yet performed when it is killed are
//   lost; Flush is the point after which nothing submitted is.
// - Remove(path) deletes the file in its turn; a file that is already gone counts as removed.
// - Flush() returns once every job submitted before it has been performed. The app flushes when
//   it loses focus and at exit (World::AfterFocusLost), and the destructor flushes.
// - A failing job is logged once per run of failures of its path, and the game goes on; a later
//   success for that path ends the run. The line is logged on the submitting thread (the log is
//   not thread-safe): by Flush at the latest, else by the next Write or Remove.
// - Writes submitted while a Group is open are held back and handed over together when it closes,
//   as one job that replaces all their files as one change (see SaveJournal): a kill leaves all
//   of them old or, after the next start, all of them new. Removes submitted while a group is
//   open follow the group's job.
// - Only one thread submits and flushes: the game's.
class FileWriter {
 public:
  enum class Mode {
    Background,  // a thread of the writer's own performs the jobs
    Immediate,   // each job is performed before Write or Remove returns (builds without threads)
    Discard,     // jobs are accepted and dropped: the data folder belongs to another copy of the
                 // game, or there is none
  };
  // Background, except where the build has no threads (WebAssembly without pthreads).
  static Mode DefaultMode();

  explicit FileWriter(Mode mode = DefaultMode());
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Background falls back to Immediate when no thread could be started.
  Mode GetMode() const { return mode; }
  bool WritesToDisk() const { return mode != Mode::Discard; }

  // `what` names the data in log lines: "Could not save <what> to "<path>" (...)".
  void Write(std::string path, std::string bytes, std::string what);
  void Remove(std::string path, std::string what);
  void Flush();

  // Files that must change together, such as the coins a quest pays and the quest marked paid.
  // Groups may nest; the outermost one hands the writes over when it closes. All files of a group
  // must lie in one folder.
  class Group {
   public:
    explicit Group(FileWriter& writer);
    ~Group();
    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;

   private:
    FileWriter& writer;
  };

 private:
  struct Job;
  class Worker;

  void Submit(Job job);
  void CloseGroup();
  void Accept(Job job);
  // Performs a job where it is called; the log line its failure needs, or an empty text.
  std::string Perform(const Job& job);
  void LogReports();

  Mode mode;
  int openGroups = 0;
  std::vector<Job> heldBack;  // what an open group holds back, in submission order
  // A change made together failed with its journal left, which the next start writes again:
  // writing its files now would be undone then, so nothing more is written.
  std::atomic<bool> halted{false};
  std::set<std::string> failingPaths;  // touched only where jobs are performed
  std::unique_ptr<Worker> worker;      // Background mode only
};

}  // namespace Engine
