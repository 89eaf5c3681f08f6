/*
 * Carries each job from Write or Remove through Submit, which holds it back while a group is open,
 * to Accept, which drops, performs or queues it according to the mode. In background mode the
 * worker's thread calls Perform on the owner and stores failure lines until the submitting thread
 * logs them. The queue, counters and reports are shared under the worker's mutex; halted is atomic
 * because both threads use it. When the outermost group closes, several writes to one folder
 * become a single journalled job.
 */
#include "platform/storage/file_writer.h"

#include <utility>
#include <vector>

#include "platform/log.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/save_journal.h"

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define CORNERLINE_WRITER_THREAD 0
#else
#define CORNERLINE_WRITER_THREAD 1
#include <condition_variable>
#include <deque>
#include <mutex>
#include <system_error>
#include <thread>
#endif

namespace Engine {

struct FileWriter::Job {
  enum class Kind { Write, Remove, Together };
  Kind kind = Kind::Write;
  std::string path;  // Together: the folder
  std::string bytes;
  std::string what;
  std::vector<SaveJournal::FileBytes> files;  // Together only
};

namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// "data/saves/a.json" gives "data/saves", and NameOf gives "a.json". A path without a slash has an
// empty folder and is its own name.
std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

#if CORNERLINE_WRITER_THREAD

// The queue and the thread that empties it. Everything under the mutex but the job being
// performed, which the thread has taken off the queue: what is queued has not started.
class FileWriter::Worker {
 public:
  explicit Worker(FileWriter& owner) : thread([this, &owner] { Run(owner); }) {}

  ~Worker() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_one();
    thread.join();  // the thread empties the queue first
  }

  void Submit(Job job) {
    {
      std::lock_guard lock(mutex);
      Job* last = jobs.empty() ? nullptr : &jobs.back();
      // Only the last job is compared, because merging into an earlier one would move these bytes
      // ahead of the jobs in between: writes of A, B, A stay three jobs.
      if (job.kind == Job::Kind::Write && last && last->kind == Job::Kind::Write && last->path == job.path) {
        last->bytes = std::move(job.bytes);
        return;
      }
      jobs.push_back(std::move(job));
      // A merged write is not counted, as it is never performed on its own; counting it would
      // leave WaitUntilPerformed waiting forever.
      ++submitted;
    }
    wake.notify_one();
  }

  void WaitUntilPerformed() {
    std::unique_lock lock(mutex);
    // The target is fixed at entry: with 5 submitted and 3 performed, the wait ends when performed
    // reaches 5.
    const std::uint64_t target = submitted;
    done.wait(lock, [&] { return performed >= target; });
  }

  std::vector<std::string> TakeReports() {
    std::lock_guard lock(mutex);
    return std::exchange(reports, {});
  }

 private:
  void Run(FileWriter& owner) {
    std::unique_lock lock(mutex);
    while (true) {
      wake.wait(lock, [&] { return stopping || !jobs.empty(); });
      // Reached with an empty queue only when stopping is set, so a stop never discards queued
      // jobs.
      if (jobs.empty()) return;
      const Job job = std::move(jobs.front());
      jobs.pop_front();
      // The disk work runs unlocked, so Submit does not wait for it. The job is already off the
      // queue, so a new write of the same path cannot change its bytes midway.
      lock.unlock();
      std::string report = owner.Perform(job);
      lock.lock();
      if (!report.empty()) reports.push_back(std::move(report));
      // Counted after its report is stored, so a Flush woken by this job also finds its failure
      // line.
      ++performed;
      done.notify_all();
    }
  }

  std::mutex mutex;
  std::condition_variable wake;  // a job or the stop for the thread
  std::condition_variable done;  // a job performed, for Flush
  std::deque<Job> jobs;
  std::uint64_t submitted = 0;
  std::uint64_t performed = 0;
  std::vector<std::string> reports;
  bool stopping = false;
  std::thread thread;  // last: it starts running once everything above is made
};

FileWriter::Mode FileWriter::DefaultMode() { return Mode::Background; }

FileWriter::FileWriter(Mode mode_) : mode(mode_) {
  if (mode != Mode::Background) return;
  try {
    // The thread uses halted and failingPaths of this object; both are declared before worker and
    // so are already constructed.
    worker = std::make_unique<Worker>(*this);
  } catch (const std::system_error&) {
    mode = Mode::Immediate;  // saving on the frame beats not saving
  }
}

#else

// Without threads every job is performed where it is submitted.
class FileWriter::Worker {
 public:
  void Submit(Job) {}
  void WaitUntilPerformed() {}
  std::vector<std::string> TakeReports() { return {}; }
};

FileWriter::Mode FileWriter::DefaultMode() { return Mode::Immediate; }

FileWriter::FileWriter(Mode mode_) : mode(mode_ == Mode::Background ? Mode::Immediate : mode_) {}

#endif

FileWriter::~FileWriter() {
  // Flushing first logs the last failure lines; destroying the worker alone would perform the jobs
  // but lose their reports.
  Flush();
  worker.reset();
}

void FileWriter::Write(std::string path, std::string bytes, std::string what) {
  Submit({Job::Kind::Write, std::move(path), std::move(bytes), std::move(what), {}});
}

void FileWriter::Remove(std::string path, std::string what) {
  Submit({Job::Kind::Remove, std::move(path), {}, std::move(what), {}});
}

void FileWriter::Submit(Job job) {
  if (openGroups == 0) {
    Accept(std::move(job));
    return;
  }
  // Unlike the worker's queue, this searches all held jobs: writes of A, B, A leave A with its
  // newest bytes in first place, then B.
  if (job.kind == Job::Kind::Write)
    for (Job& held : heldBack)
      if (held.kind == Job::Kind::Write && held.path == job.path) {
        held.bytes = std::move(job.bytes);
        return;
      }
  heldBack.push_back(std::move(job));
}

FileWriter::Group::Group(FileWriter& writer_) : writer(writer_) { ++writer.openGroups; }

FileWriter::Group::~Group() {
  // With nested groups the count goes from 2 to 1 when the inner one closes, and the jobs stay
  // held.
  if (--writer.openGroups == 0) writer.CloseGroup();
}

void FileWriter::CloseGroup() {
  // Emptying the member first lets the next group start with nothing held.
  std::vector<Job> held = std::exchange(heldBack, {});
  Job together{Job::Kind::Together, {}, {}, {}, {}};
  bool oneFolder = true;
  for (const Job& job : held) {
    if (job.kind != Job::Kind::Write) continue;
    // The first write sets the folder that the others are compared with.
    if (together.files.empty()) together.path = FolderOf(job.path);
    oneFolder = oneFolder && FolderOf(job.path) == together.path;
    together.what += (together.files.empty() ? "" : " and ") + job.what;
    // Bytes are copied, not moved, because the held jobs are still submitted one by one when no
    // joint job is possible.
    together.files.push_back({NameOf(job.path), job.bytes});
  }
  // One file needs no journal; files of several folders cannot share one, and go one by one.
  if (together.files.size() > 1 && oneFolder) {
    Accept(std::move(together));
    for (Job& job : held)
      if (job.kind == Job::Kind::Remove) Accept(std::move(job));
    return;
  }
  if (together.files.size() > 1) Log::Error("Files of several folders cannot be saved together: " + together.what);
  for (Job& job : held) Accept(std::move(job));
}

void FileWriter::Flush() {
  if (!worker) return;
  worker->WaitUntilPerformed();
  LogReports();
}

void FileWriter::Accept(Job job) {
  // Perform checks this again, since jobs queued before the failure are still waiting in the
  // queue.
  if (halted) return;
  switch (mode) {
    case Mode::Discard: return;
    case Mode::Immediate:
      if (const std::string report = Perform(job); !report.empty()) Log::Error(report);
      return;
    case Mode::Background:
      // Logs what earlier jobs reported, on the submitting thread, before handing over the new
      // one.
      LogReports();
      worker->Submit(std::move(job));
      return;
  }
}

void FileWriter::LogReports() {
  if (!worker) return;
  for (const std::string& line : worker->TakeReports()) Log::Error(line);
}

std::string FileWriter::Perform(const Job& job) {
  if (halted) return {};
  if (job.kind == Job::Kind::Together) {
    const SaveJournal::TogetherResult result = SaveJournal::WriteTogether(job.path, job.files);
    if (result.ok) return {};
    if (result.journalLeft) halted = true;
    return "Could not save " + job.what + " together in " + Quoted(job.path) + " (" + result.error + ")" +
           (result.journalLeft ? "; the next start completes the save, and nothing more is saved until then"
                               : "; the game goes on with the values in memory");
  }
  const bool writing = job.kind == Job::Kind::Write;
  const FileResult result = writing ? WriteFileAtomically(job.path, job.bytes) : RemoveFile(job.path);
  if (result.ok) {
    failingPaths.erase(job.path);
    return {};
  }
  // insert yields false for a path already in the set, so only the first failure of a run produces
  // a line.
  if (!failingPaths.insert(job.path).second) return {};  // this run of failures is reported
  if (writing)
    return "Could not save " + job.what + " to " + Quoted(job.path) + " (" + result.error +
           "); the game goes on with the values in memory";
  return "Could not remove " + job.what + " " + Quoted(job.path) + " (" + result.error + ")";
}

}  // namespace Engine
