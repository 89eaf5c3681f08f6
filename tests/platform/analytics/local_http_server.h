#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Testing {

// An HTTP endpoint on 127.0.0.1 for the sender to post to: it answers each request with the next
// scripted status (200 once the script is used up) and keeps the bodies it was sent.
class LocalHttpServer {
 public:
  LocalHttpServer();
  ~LocalHttpServer();

  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port) + "/batch"; }
  void ScriptStatus(int status);
  // From now on requests are read but never answered, until the server goes.
  void HoldAnswers();
  std::vector<std::string> Bodies() const;
  // Blocks until count bodies have arrived; false when they have not after a long while (a
  // failure, not a timing: a thread that delivers does so at once).
  bool WaitForBodies(std::size_t count) const;

 private:
  void Serve();
  void Answer(int connection);

  int listening = -1;
  int port = 0;
  mutable std::mutex mutex;
  mutable std::condition_variable arrived;
  bool holding = false;
  bool closing = false;
  std::deque<int> statuses;
  std::vector<std::string> bodies;
  std::thread thread;
};

}  // namespace Testing
