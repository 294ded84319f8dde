// Watches one program from outside, as a user's screen would show it. Benchmark-only: it polls
// the X server for pixels as fast as it can, which the programs themselves never do.
//
//   observe [options] -- PROGRAM [ARGS...]        (on the X display in DISPLAY, no window manager)
//
//   --lamp X,Y        a pixel of the window, relative to its top-left corner: first paint is the
//                     first moment this pixel shows dark drawing (every channel <= 0x40)
//   --anywhere        first paint is the first moment any pixel of the window shows dark drawing
//   --settle S        wait S seconds after first paint before anything else (default 1)
//   --idle S          count wake-ups for S seconds before Run (context-switch deltas)
//   --strace S        then count the event-wait calls that return, under strace, for S seconds
//   --button X,Y      press and release mouse button 1 there (window-relative): the Run button
//   --run S           measure CPU for S seconds after the press
//   --transitions N   after the press, time the first N colour changes of the lamp pixel against
//   --period MS       the ideal ticks press + k * MS
//   --poll-gap-us U   sleep U microseconds between those reads (default 0: read back to back).
//                     Back-to-back reads keep both of a small machine's CPUs busy (observer and
//                     X server), so the program's own wake-up can wait for a time slice to end.
//
// Prints key=value lines. Times are from just before fork() of the program; peak RSS is the
// program's ru_maxrss, read when it is terminated at the end.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "process.h"
#include "stats.h"

namespace {

struct Options {
  int lampX = -1, lampY = -1;
  bool anywhere = false;
  double settle = 1;
  double idle = 0;
  double straceSeconds = 0;
  int buttonX = -1, buttonY = -1;
  double run = 0;
  int transitions = 0;
  double period = 500;
  double pollGapUs = 0;
  char** program = nullptr;
};

[[noreturn]] void Die(const char* what) {
  std::fprintf(stderr, "observe: %s\n", what);
  std::exit(1);
}

void ParsePoint(const char* text, int& x, int& y) {
  if (std::sscanf(text, "%d,%d", &x, &y) != 2) Die("a point is X,Y");
}

Options Parse(int argc, char** argv) {
  Options o;
  int i = 1;
  for (; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&] {
      if (i + 1 >= argc) Die(("missing value for " + a).c_str());
      return argv[++i];
    };
    if (a == "--") {
      ++i;
      break;
    } else if (a == "--lamp") {
      ParsePoint(next(), o.lampX, o.lampY);
    } else if (a == "--anywhere") {
      o.anywhere = true;
    } else if (a == "--settle") {
      o.settle = std::atof(next());
    } else if (a == "--idle") {
      o.idle = std::atof(next());
    } else if (a == "--strace") {
      o.straceSeconds = std::atof(next());
    } else if (a == "--button") {
      ParsePoint(next(), o.buttonX, o.buttonY);
    } else if (a == "--run") {
      o.run = std::atof(next());
    } else if (a == "--transitions") {
      o.transitions = std::atoi(next());
    } else if (a == "--period") {
      o.period = std::atof(next());
    } else if (a == "--poll-gap-us") {
      o.pollGapUs = std::atof(next());
    } else {
      Die(("unknown option " + a).c_str());
    }
  }
  if (i >= argc) Die("no program given (put it after --)");
  if (!o.anywhere && o.lampX < 0) Die("give --lamp X,Y or --anywhere");
  o.program = argv + i;
  return o;
}

void SleepSeconds(double s) {
  timespec ts{static_cast<time_t>(s), static_cast<long>((s - static_cast<time_t>(s)) * 1e9)};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

double Ms(std::int64_t ns) {
  return static_cast<double>(ns) / 1e6;
}

// Reading a window that is not yet viewable is an error the observer simply retries.
int IgnoreXErrors(Display*, XErrorEvent*) {
  return 0;
}

std::vector<std::string> Tasks(pid_t pid) {
  std::vector<std::string> tasks;
  const std::string dir = "/proc/" + std::to_string(pid) + "/task";
  if (DIR* d = opendir(dir.c_str())) {
    while (dirent* e = readdir(d)) {
      if (e->d_name[0] != '.') tasks.push_back(dir + "/" + e->d_name);
    }
    closedir(d);
  }
  return tasks;
}

struct Counters {
  long voluntary = 0, involuntary = 0;
  std::int64_t cpuNs = 0;
};

// Summed over every thread: context switches from status, time on a CPU from schedstat.
Counters Read(pid_t pid) {
  Counters c;
  if (pid <= 0) return c;
  for (const std::string& task : Tasks(pid)) {
    std::ifstream status(task + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
        c.voluntary += std::atol(line.c_str() + 24);
      if (line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
        c.involuntary += std::atol(line.c_str() + 27);
    }
    std::ifstream sched(task + "/schedstat");
    std::int64_t ns = 0;
    if (sched >> ns) c.cpuNs += ns;
  }
  return c;
}

bool Dark(unsigned long pixel) {
  return ((pixel >> 16) & 0xFF) <= 0x40 && ((pixel >> 8) & 0xFF) <= 0x40 && (pixel & 0xFF) <= 0x40;
}

// One read of the screen under the window: does it show dark drawing where we look?
bool ShowsDrawing(Display* dpy, Window win, const Options& o, int w, int h) {
  const int x = o.anywhere ? 0 : o.lampX;
  const int y = o.anywhere ? 0 : o.lampY;
  const int iw = o.anywhere ? w : 1;
  const int ih = o.anywhere ? h : 1;
  XImage* image = XGetImage(dpy, win, x, y, iw, ih, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool found = false;
  for (int j = 0; j < ih && !found; ++j) {
    for (int i = 0; i < iw && !found; ++i) found = Dark(XGetPixel(image, i, j));
  }
  XDestroyImage(image);
  return found;
}

unsigned long PixelAt(Display* dpy, Window win, int x, int y) {
  XImage* image = XGetImage(dpy, win, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return ~0UL;
  const unsigned long p = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return p;
}

// Counts the event-wait calls that come back while strace watches: each is one wake-up.
long StraceReturns(pid_t pid, double seconds) {
  char path[] = "/tmp/observe-strace-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return -1;
  close(fd);
  // strace detaches and writes out what it saw on SIGTERM as on SIGINT; the traced program is in
  // a group of its own and is not signalled.
  support::Process tracer(support::Launch{
      .path = "strace",
      .args = {"-f", "-qq", "-p", std::to_string(pid), "-e",
               "trace=poll,ppoll,select,pselect6,epoll_wait,epoll_pwait,restart_syscall", "-o",
               path}});
  SleepSeconds(seconds);
  tracer.Stop();
  long returns = 0;
  std::ifstream in(path);
  std::string line;
  // A completed call ends in "= result"; the call in progress at attach or detach does not. A
  // call with a zero timeout only looked and never slept, and Xlib's wait for the socket to take
  // more output returns at once while it can; neither is a wake-up.
  while (std::getline(in, line)) {
    const auto eq = line.rfind(") = ");
    if (eq == std::string::npos || line.find("<unfinished") != std::string::npos) continue;
    const std::string call = line.substr(0, eq);
    const bool zeroPoll = call.rfind("poll(", call.find('(')) != std::string::npos &&
                          call.size() >= 3 && call.compare(call.size() - 3, 3, ", 0") == 0;
    const bool zeroSelect = call.find("{tv_sec=0, tv_usec=0}") != std::string::npos ||
                            call.find("{tv_sec=0, tv_nsec=0}") != std::string::npos;
    const bool writeWait = call.find("POLLOUT") != std::string::npos;
    if (!zeroPoll && !zeroSelect && !writeWait) ++returns;
  }
  unlink(path);
  return tracer.Exited() && tracer.ExitCode() == 127 ? -1 : returns;
}

// Starts the program with its output discarded; the observer prints only its own figures.
pid_t StartProgram(char** program) {
  const pid_t pid = fork();
  if (pid < 0) Die("cannot fork");
  if (pid == 0) {
    freopen("/dev/null", "w", stdout);
    execvp(program[0], program);
    _exit(127);
  }
  return pid;
}

// Phase 1: the first top-level window to map and the first moment it shows drawing, both printed
// from t0, with the program's time on a CPU until then. The window appears as a child of the
// root; without a window manager it is the program's own window.
Window WaitForFirstPaint(Display* dpy, const Options& o, std::int64_t t0, pid_t pid) {
  Window win = 0;
  std::int64_t mapped = 0;
  while (win == 0) {
    if (XPending(dpy) == 0) {
      pollfd p{ConnectionNumber(dpy), POLLIN, 0};
      if (poll(&p, 1, 20000) <= 0) Die("no window mapped within 20 s");
    }
    XEvent e;
    XNextEvent(dpy, &e);
    if (e.type == MapNotify && !e.xmap.override_redirect) {
      mapped = NowNs();
      win = e.xmap.window;
    }
  }
  XWindowAttributes attributes{};
  XGetWindowAttributes(dpy, win, &attributes);
  std::int64_t painted = 0;
  while (painted == 0) {
    if (ShowsDrawing(dpy, win, o, attributes.width, attributes.height)) painted = NowNs();
    if (NowNs() - t0 > 20'000'000'000) Die("nothing drawn within 20 s");
  }
  const std::int64_t cpuNs = Read(pid).cpuNs;
  std::printf("map_ms=%.3f\npaint_ms=%.3f\npaint_cpu_ms=%.3f\n", Ms(mapped - t0), Ms(painted - t0),
              Ms(cpuNs));
  std::fflush(stdout);
  return win;
}

// Phase 2: wake-ups and CPU before Run, from the scheduler's counters.
void MeasureIdle(pid_t pid, double seconds) {
  const Counters before = Read(pid);
  SleepSeconds(seconds);
  const Counters after = Read(pid);
  std::printf(
      "idle_s=%.1f\nidle_voluntary_switches=%ld\nidle_involuntary_switches=%ld\n"
      "idle_cpu_ms=%.3f\n",
      seconds, after.voluntary - before.voluntary, after.involuntary - before.involuntary,
      Ms(after.cpuNs - before.cpuNs));
}

// Phase 3: the same wake-ups, counted as the event waits that return.
void CountIdleWaits(pid_t pid, double seconds) {
  std::printf("idle_strace_s=%.1f\nidle_strace_returns=%ld\n", seconds,
              StraceReturns(pid, seconds));
}

// Phase 4: presses and releases mouse button 1 at the window-relative point; returns the moment
// the server has sent the release on to the program, where the button acts.
std::int64_t PressButton(Display* dpy, Window root, Window win, int x, int y) {
  int wx = 0, wy = 0;
  Window child = 0;
  XTranslateCoordinates(dpy, win, root, 0, 0, &wx, &wy, &child);
  XTestFakeMotionEvent(dpy, DefaultScreen(dpy), wx + x, wy + y, 0);
  XTestFakeButtonEvent(dpy, 1, True, 0);
  XTestFakeButtonEvent(dpy, 1, False, 0);
  XSync(dpy, False);
  const std::int64_t pressed = NowNs();
  // In seconds of the monotonic clock as well, to line the observer up with a trace of the
  // program taken with perf record -k CLOCK_MONOTONIC.
  std::printf("press_monotonic_s=%.6f\n", static_cast<double>(pressed) / 1e9);
  return pressed;
}

// Phase 5: the first colour changes of the lamp pixel after the press, each against its ideal
// tick press + k * period.
void TimeTransitions(Display* dpy, Window win, const Options& o, std::int64_t pressed) {
  std::vector<double> late;
  std::vector<std::int64_t> polls;
  unsigned long last = PixelAt(dpy, win, o.lampX, o.lampY);
  std::int64_t previousPoll = NowNs();
  for (int k = 1; k <= o.transitions;) {
    const unsigned long p = PixelAt(dpy, win, o.lampX, o.lampY);
    const std::int64_t now = NowNs();
    polls.push_back(now - previousPoll);
    previousPoll = now;
    if (p == last) {
      if (Ms(now - pressed) > (o.transitions + 2) * o.period) Die("the lamp stopped changing");
      if (o.pollGapUs > 0) SleepSeconds(o.pollGapUs / 1e6);
      continue;
    }
    const double ideal = static_cast<double>(k) * o.period;
    late.push_back(Ms(now - pressed) - ideal);
    std::printf("transition=%d colour=%06lx ideal_ms=%.0f late_ms=%.3f monotonic_s=%.6f\n", k, p,
                ideal, late.back(), static_cast<double>(now) / 1e9);
    last = p;
    ++k;
  }
  std::vector<double> pollMs;
  for (std::int64_t ns : polls) pollMs.push_back(Ms(ns));
  std::printf(
      "transition_late_median_ms=%.3f\ntransition_late_max_ms=%.3f\n"
      "poll_interval_median_ms=%.3f\n",
      Quantile(late, 0.5), Max(late), Quantile(pollMs, 0.5));
}

// Phase 6: CPU and wake-ups while the program runs, and what its drawing costs the X server.
void MeasureRun(pid_t pid, pid_t server, double seconds) {
  const Counters before = Read(pid), serverBefore = Read(server);
  const std::int64_t from = NowNs();
  SleepSeconds(seconds);
  const Counters after = Read(pid), serverAfter = Read(server);
  const double wall = static_cast<double>(NowNs() - from) / 1e9;
  std::printf("run_s=%.1f\nrun_cpu_s_per_s=%.5f\nrun_wakeups_per_s=%.1f\n", wall,
              static_cast<double>(after.cpuNs - before.cpuNs) / 1e9 / wall,
              static_cast<double>(after.voluntary - before.voluntary) / wall);
  if (server > 0)
    std::printf("run_xvfb_cpu_s_per_s=%.5f\n",
                static_cast<double>(serverAfter.cpuNs - serverBefore.cpuNs) / 1e9 / wall);
}

// Last: ends the program and prints its peak resident size, which only its reaping reports.
void EndProgram(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  std::printf("peak_rss_kb=%ld\n", usage.ru_maxrss);
}

}  // namespace

int main(int argc, char** argv) {
  const Options o = Parse(argc, argv);
  Display* dpy = XOpenDisplay(nullptr);
  if (dpy == nullptr) Die("cannot open the display");
  XSetErrorHandler(IgnoreXErrors);
  const Window root = DefaultRootWindow(dpy);
  XSelectInput(dpy, root, SubstructureNotifyMask);
  XSync(dpy, False);
  const char* xvfb = std::getenv("XVFB_PID");
  const pid_t server = xvfb != nullptr ? std::atoi(xvfb) : 0;

  const std::int64_t t0 = NowNs();
  const pid_t pid = StartProgram(o.program);
  const Window win = WaitForFirstPaint(dpy, o, t0, pid);
  SleepSeconds(o.settle);
  if (o.idle > 0) MeasureIdle(pid, o.idle);
  if (o.straceSeconds > 0) CountIdleWaits(pid, o.straceSeconds);
  std::fflush(stdout);
  if (o.buttonX >= 0) {
    const std::int64_t pressed = PressButton(dpy, root, win, o.buttonX, o.buttonY);
    if (o.transitions > 0) TimeTransitions(dpy, win, o, pressed);
    if (o.run > 0) MeasureRun(pid, server, o.run);
  }
  EndProgram(pid);
  XCloseDisplay(dpy);
  return 0;
}
