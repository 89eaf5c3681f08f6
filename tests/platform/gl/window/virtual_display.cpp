/*
 * Starts an Xvfb server for a test and stops it again. Start looks for the program along PATH,
 * spawns it with the writing end of a pipe, and waits at the reading end for the display number,
 * which it puts in DISPLAY for windows opened later in this process. The process id kept in server
 * is what the destructor ends and reaps.
 */
#include "virtual_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <vector>

extern char** environ;

namespace Testing {

namespace {

std::string FindProgram(std::string_view name) {
  const char* path = std::getenv("PATH");
  std::string_view rest = path ? path : "/usr/bin:/bin";
  while (!rest.empty()) {
    const std::size_t colon = rest.find(':');
    const std::filesystem::path candidate = std::filesystem::path(rest.substr(0, colon)) / name;
    std::error_code error;
    if (std::filesystem::is_regular_file(candidate, error)) return candidate.string();
    rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
  }
  return {};
}

}  // namespace

bool VirtualDisplay::Start(int width, int height, std::string& why) {
  const std::string xvfb = FindProgram("Xvfb");
  if (xvfb.empty()) {
    why = "no Xvfb (install xvfb; tools/packages.sh lists it)";
    return false;
  }
  // Only the pipe's writing end goes to Xvfb, which reports on it.
  int ready[2];
  if (pipe2(ready, O_CLOEXEC) != 0 || fcntl(ready[1], F_SETFD, 0) != 0) {
    why = "cannot make a pipe for Xvfb";
    return false;
  }
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  std::vector<std::string> arguments = {xvfb,        "-displayfd", std::to_string(ready[1]), "-screen", "0", screen,
                                        "-nolisten", "tcp"};
  std::vector<char*> argv;
  // These pointers lead into the strings of arguments, which must stay unchanged until the spawn.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&server, xvfb.c_str(), nullptr, nullptr, argv.data(), environ);
  // With this copy closed, Xvfb's exit ends the pipe and the read below returns at once; left
  // open, it would hold the wait for the full 30 seconds.
  close(ready[1]);
  if (spawned != 0) {
    close(ready[0]);
    server = -1;
    why = "cannot start " + xvfb;
    return false;
  }
  // The display number, then a newline; nothing if Xvfb gives up. A server that neither answers
  // nor quits within half a minute is taken as stuck.
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  for (char c = 0; c != '\n';) {
    if (poll(&wait, 1, 30000) <= 0 || read(ready[0], &c, 1) != 1) break;
    if (c >= '0' && c <= '9') number += c;
  }
  close(ready[0]);
  if (number.empty()) {
    why = "Xvfb did not come up";
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  return true;
}

VirtualDisplay::~VirtualDisplay() {
  // The id is -1 when no server was started, and kill would take -1 as every process it may
  // signal.
  if (server <= 0) return;
  kill(server, SIGTERM);
  int status = 0;
  waitpid(server, &status, 0);
}

}  // namespace Testing
