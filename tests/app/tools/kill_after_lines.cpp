// Runs a program, passes on its standard output, and kills it with SIGKILL as soon as it has
// written a given number of lines holding a given text: a crash at a known point, with no timing.
// The program may have written more by the time the kill reaches it; those lines are passed on too.
//   kill_after_lines COUNT TEXT PROGRAM [ARGS...]
// Exits 0 when the program was killed there, 1 when it ended first or could not be run.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: kill_after_lines COUNT TEXT PROGRAM [ARGS...]\n");
    return 1;
  }
  const long wanted = std::strtol(argv[1], nullptr, 10);
  const std::string text = argv[2];
  int out[2];
  if (pipe(out) != 0) return 1;
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    close(out[1]);
    execv(argv[3], argv + 3);
    std::perror("kill_after_lines: exec");
    _exit(127);
  }
  close(out[1]);
  FILE* lines = fdopen(out[0], "r");
  long seen = 0;
  char* line = nullptr;
  std::size_t size = 0;
  while (seen < wanted && getline(&line, &size, lines) > 0) {
    std::fputs(line, stdout);
    if (std::strstr(line, text.c_str())) ++seen;
  }
  if (seen == wanted) kill(child, SIGKILL);
  // What the program wrote before the kill reached it is passed on too, so the lines tell every
  // run it finished.
  while (getline(&line, &size, lines) > 0) std::fputs(line, stdout);
  std::fflush(stdout);
  int status = 0;
  waitpid(child, &status, 0);
  std::free(line);
  return seen == wanted && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? 0 : 1;
}
