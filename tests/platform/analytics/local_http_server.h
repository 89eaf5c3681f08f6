#pragma once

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
  std::vector<std::string> Bodies() const;

 private:
  void Serve();
  void Answer(int connection);

  int listening = -1;
  int port = 0;
  mutable std::mutex mutex;
  std::deque<int> statuses;
  std::vector<std::string> bodies;
  std::thread thread;
};

}  // namespace Testing
