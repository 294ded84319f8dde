// Runs one command on a private Xvfb: with_xvfb COMMAND [ARGS...]
// DISPLAY names the server and XVFB_PID its process (for measuring what drawing costs the server).
// Exits with the command's status; the server goes with it.

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <string>

#include "xvfb_server.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s COMMAND [ARGS...]\n", argv[0]);
    return 2;
  }
  try {
    XvfbServer xvfb;
    setenv("DISPLAY", xvfb.Display().c_str(), 1);
    setenv("XVFB_PID", std::to_string(xvfb.Pid()).c_str(), 1);
    const pid_t child = fork();
    if (child == 0) {
      execvp(argv[1], argv + 1);
      std::perror(argv[1]);
      _exit(127);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WEXITSTATUS(status);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
}
