// How closely the Win32 backend's ticks follow their ideal schedule (arming time + k * period):
// WaitableTimerService, its ticks posted through the queue to RunMessageLoop, against a bare
// waitable timer and a WaitForSingleObject loop, in one run, each round alternating which goes
// first.
//
//   timer_lateness [--rounds N]
//
// Lateness of a tick is the time from the moment it fell due to the moment its handler started,
// read on QueryPerformanceCounter; merged and extra ticks are as Recorder says. Run under Wine
// these are Wine's figures, not Windows'.

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/win32/message_loop.h"
#include "platform/win32/now_ms.h"
#include "platform/win32/waitable_timer_service.h"
#include "stats.h"

namespace {

struct Case {
  std::uint32_t periodMs;
  int ticks;
};
constexpr Case kCases[] = {{1, 2000}, {10, 500}, {175, 60}};

constexpr unsigned long kHighResolution = 0x2;  // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION

// As timer_fidelity counts on Linux: every due time up to the moment of a tick is served by that
// tick; the first of them gives its lateness, the rest count as merged. A waitable timer's signal
// only says that an expiry happened, though, and a system that runs behind a timer signals the
// expiries it owes one at a time, each late: the ones after the first then come with no due time
// left to serve, and count as extra ticks.
class Recorder {
 public:
  explicit Recorder(std::uint32_t periodMs) : period_(periodMs) {}

  void Start(double armedAt) { t0_ = armedAt; }

  void Tick(double now) {
    const auto latest = static_cast<std::int64_t>((now - t0_) / period_);
    if (latest <= served_) {
      ++extra_;
      return;
    }
    late_.push_back(now - (t0_ + static_cast<double>(served_ + 1) * period_));
    merged_ += static_cast<int>(latest - served_ - 1);
    served_ = latest;
  }

  const std::vector<double>& Late() const { return late_; }
  int Merged() const { return merged_; }
  int Extra() const { return extra_; }

 private:
  double period_;
  double t0_ = 0;
  std::int64_t served_ = 0;  // due times 1..served_ have had their tick
  int merged_ = 0;
  int extra_ = 0;
  std::vector<double> late_;
};

Recorder RunOurs(const Case& c) {
  Recorder rec(c.periodMs);
  WaitableTimerService timers;
  int n = 0;
  rec.Start(NowMs());
  timers.Arm(c.periodMs, [&] {
    rec.Tick(NowMs());
    if (++n == c.ticks) PostQuitMessage(0);
  });
  RunMessageLoop();
  return rec;
}

Recorder RunBare(const Case& c, unsigned long flags) {
  Recorder rec(c.periodMs);
  HANDLE timer = CreateWaitableTimerExW(nullptr, nullptr, flags, TIMER_ALL_ACCESS);
  if (timer == nullptr) {
    std::fprintf(stderr, "CreateWaitableTimerExW(%#lx) failed: error %lu\n", flags, GetLastError());
    std::exit(1);
  }
  LARGE_INTEGER due{};
  due.QuadPart = -static_cast<LONGLONG>(c.periodMs) * 10'000;
  const double armedAt = NowMs();
  SetWaitableTimer(timer, &due, static_cast<LONG>(c.periodMs), nullptr, nullptr, FALSE);
  rec.Start(armedAt);
  for (int n = 0; n < c.ticks; ++n) {
    WaitForSingleObject(timer, INFINITE);
    rec.Tick(NowMs());
  }
  CloseHandle(timer);
  return rec;
}

struct Pool {
  std::vector<double> late;
  int merged = 0;
  int extra = 0;

  void Add(const Recorder& r) {
    late.insert(late.end(), r.Late().begin(), r.Late().end());
    merged += r.Merged();
    extra += r.Extra();
  }
};

void PrintRow(const char* variant, std::uint32_t periodMs, const Pool& p) {
  std::printf("%6u ms  %-12s %6zu  %9.3f  %8.3f  %8.3f  %6d  %6d\n", periodMs, variant,
              p.late.size(), Quantile(p.late, 0.5), Quantile(p.late, 0.99), Max(p.late), p.merged,
              p.extra);
}

const char* WineVersion() {
  using Version = const char* (*)();
  const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  const auto version = ntdll ? reinterpret_cast<Version>(reinterpret_cast<void*>(
                                   GetProcAddress(ntdll, "wine_get_version")))
                             : nullptr;
  return version ? version() : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 3;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
      rounds = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr, "usage: timer_lateness [--rounds N]\n");
      return 2;
    }
  }

  const char* wine = WineVersion();
  std::printf("System: %s%s\n", wine ? "Wine " : "Windows", wine ? wine : "");
  // The service asks for a high-resolution timer first and falls back when it is refused.
  WaitableTimerService probe;
  probe.Disarm(probe.Arm(1000, [] {}));
  const unsigned long flags = probe.HighResolution() ? kHighResolution : 0;
  std::printf("CREATE_WAITABLE_TIMER_HIGH_RESOLUTION: %s\n",
              probe.HighResolution() ? "accepted" : "refused, plain waitable timers");
  std::printf("Rounds: %d\n\n", rounds);
  std::printf("%9s  %-12s %6s  %9s  %8s  %8s  %6s  %6s\n", "period", "variant", "served",
              "median ms", "p99 ms", "max ms", "merged", "extra");

  for (const Case& c : kCases) {
    Pool ours;
    Pool bare;
    Pool plain;
    for (int r = 0; r < rounds; ++r) {
      if (r % 2 == 0) {
        ours.Add(RunOurs(c));
        bare.Add(RunBare(c, flags));
      } else {
        bare.Add(RunBare(c, flags));
        ours.Add(RunOurs(c));
      }
      plain.Add(RunBare(c, 0));
    }
    PrintRow("ours", c.periodMs, ours);
    PrintRow("bare", c.periodMs, bare);
    PrintRow("bare plain", c.periodMs, plain);
    std::printf("%9s  ratio ours / bare at the median: %.2f\n", "",
                Quantile(ours.late, 0.5) / Quantile(bare.late, 0.5));
  }
  return 0;
}
