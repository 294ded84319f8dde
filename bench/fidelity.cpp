// How closely ticks follow their ideal schedule (arming time + k * period): TTimer on the
// TimerfdService inside a backend's event loop, against a bare timerfd + poll loop, in one run.
//
// Lateness of a tick is the time from the moment it fell due to the moment its handler started.
// A tick whose lateness reaches a whole period stands for several expirations (the contract
// delivers them as one); the schedule then continues from the latest one, and the tick counts as
// merged. Drift is the median lateness of the last 20 ticks against the original grid: an upper
// bound on how far the grid has moved, since it also holds the ordinary wake-up latency.

#include "fidelity.h"

#include <poll.h>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "components/timer.h"
#include "rules/colors.h"
#include "stats.h"

namespace {

constexpr int kStallMs = 100;
constexpr std::size_t kDriftWindow = 20;

struct Case {
  std::uint32_t periodMs;
  int ticks;
};
constexpr Case kCases[] = {{1, 2000}, {10, 500}, {175, 60}};

class Recorder {
 public:
  Recorder(std::uint32_t periodMs, int stallAt)
      : period_(std::int64_t{periodMs} * 1'000'000), stallAt_(stallAt) {}

  void Start(std::int64_t armedAt) { t0_ = armedAt; }

  void Tick(std::int64_t now) {
    ++slot_;
    const std::int64_t late = now - (t0_ + slot_ * period_);
    if (late >= period_) {
      const std::int64_t latest = (now - t0_) / period_;
      merged_ += static_cast<int>(latest - slot_);
      slot_ = latest;
    }
    late_.push_back(static_cast<double>(late) / 1e6);
  }

  bool StallNow() const { return stallAt_ > 0 && static_cast<int>(late_.size()) == stallAt_; }

  const std::vector<double>& Late() const { return late_; }
  int Merged() const { return merged_; }

  double Drift() const {
    const std::size_t n = std::min(kDriftWindow, late_.size());
    return Quantile({late_.end() - static_cast<std::ptrdiff_t>(n), late_.end()}, 0.5);
  }

  // The grid after a stall, read from the ticks that follow the one the stall delayed.
  double DriftAfterStall() const {
    const auto from = static_cast<std::size_t>(stallAt_) + 1;
    if (stallAt_ <= 0 || late_.size() <= from) return NAN;
    const std::size_t to = std::min(late_.size(), from + kDriftWindow);
    return Quantile({late_.begin() + static_cast<std::ptrdiff_t>(from),
                     late_.begin() + static_cast<std::ptrdiff_t>(to)},
                    0.5);
  }

  double StalledTickLate() const {
    const auto i = static_cast<std::size_t>(stallAt_);
    return stallAt_ > 0 && i < late_.size() ? late_[i] : NAN;
  }

 private:
  std::int64_t period_;
  int stallAt_;
  std::int64_t t0_ = 0;
  std::int64_t slot_ = 0;
  int merged_ = 0;
  std::vector<double> late_;
};

void Stall() {
  // The benchmark's stand-in for a handler that overruns.
  timespec ts{0, kStallMs * 1'000'000L};
  while (nanosleep(&ts, &ts) != 0) {
  }
}

Recorder RunOurs(const LoopUnderTest& loop, const Case& c, int stallAt, TShape* lamp) {
  Recorder rec(c.periodMs, stallAt);
  TTimer timer(&loop.owner);
  timer.Apply({.Enabled = false, .Interval = c.periodMs});
  bool done = false;
  int n = 0;
  timer.SetOnTimer([&](TObject*) {
    rec.Tick(NowNs());
    ++n;
    if (lamp != nullptr) lamp->Brush.SetColor(n % 2 != 0 ? clLime : clBlack);
    if (rec.StallNow()) Stall();
    if (n == c.ticks) {
      timer.SetEnabled(false);
      done = true;
    }
  });
  rec.Start(NowNs());
  timer.SetEnabled(true);
  loop.turnUntil([&] { return done; });
  return rec;
}

Recorder RunBare(const Case& c, int stallAt) {
  Recorder rec(c.periodMs, stallAt);
  const std::int64_t armedAt = NowNs();
  const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
  itimerspec schedule{};
  schedule.it_interval.tv_sec = c.periodMs / 1000;
  schedule.it_interval.tv_nsec = static_cast<long>(c.periodMs % 1000) * 1'000'000;
  schedule.it_value = schedule.it_interval;
  if (fd < 0 || timerfd_settime(fd, 0, &schedule, nullptr) != 0) {
    std::perror("timerfd");
    std::exit(1);
  }
  rec.Start(armedAt);
  for (int n = 0; n < c.ticks;) {
    pollfd p{fd, POLLIN, 0};
    if (poll(&p, 1, -1) <= 0) continue;
    std::uint64_t expirations = 0;
    if (read(fd, &expirations, sizeof expirations) != sizeof expirations) continue;
    rec.Tick(NowNs());
    ++n;
    if (rec.StallNow()) Stall();
  }
  close(fd);
  return rec;
}

struct Pool {
  std::vector<double> late;
  std::vector<double> medians;  // one per round
  double worstDrift = -1e9;
  int merged = 0;

  void Add(const Recorder& r) {
    late.insert(late.end(), r.Late().begin(), r.Late().end());
    medians.push_back(Quantile(r.Late(), 0.5));
    worstDrift = std::max(worstDrift, r.Drift());
    merged += r.Merged();
  }
};

void PrintRow(const char* variant, std::uint32_t periodMs, const Pool& p) {
  std::printf("%6u ms  %-12s %6zu  %9.3f  %8.3f  %8.3f  %6d  %9.3f\n", periodMs, variant,
              p.late.size(), Quantile(p.late, 0.5), Quantile(p.late, 0.99), Max(p.late), p.merged,
              p.worstDrift);
}

std::string LoadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

void PrintStall(const char* variant, std::uint32_t periodMs, const Recorder& r) {
  std::printf("%6u ms  %-12s stalled tick %8.3f ms late, %3d merged, drift after stall %7.3f ms\n",
              periodMs, variant, r.StalledTickLate(), r.Merged(), r.DriftAfterStall());
}

}  // namespace

void ReportFidelity(const LoopUnderTest& loop, int rounds) {
  std::printf("timer_fidelity: %d round(s), %s; load average at start %s\n", rounds,
              loop.description.c_str(), LoadAverage().c_str());
  std::printf(
      "lateness in ms against arming time + k * period; drift = median lateness of the last "
      "%zu ticks (worst round)\n\n",
      kDriftWindow);
  std::printf("%9s  %-12s %6s  %9s  %8s  %8s  %6s  %9s\n", "period", "variant", "ticks", "median",
              "p99", "max", "merged", "drift");

  for (const Case& c : kCases) {
    Pool ours, bare, withLamp;
    for (int r = 0; r < rounds; ++r) {
      // Alternate which goes first, so neither always runs on a cooler machine.
      if (r % 2 == 0) {
        ours.Add(RunOurs(loop, c, 0, nullptr));
        bare.Add(RunBare(c, 0));
      } else {
        bare.Add(RunBare(c, 0));
        ours.Add(RunOurs(loop, c, 0, nullptr));
      }
      if (loop.lamp != nullptr) withLamp.Add(RunOurs(loop, c, 0, loop.lamp));
    }
    PrintRow("ours", c.periodMs, ours);
    PrintRow("bare", c.periodMs, bare);
    if (loop.lamp != nullptr) PrintRow("ours+lamp", c.periodMs, withLamp);
    std::printf("%6u ms  ratio of median lateness, ours / bare: %.2f  (per round:", c.periodMs,
                Quantile(ours.late, 0.5) / Quantile(bare.late, 0.5));
    for (int r = 0; r < rounds; ++r) std::printf(" %.2f", ours.medians[r] / bare.medians[r]);
    std::printf(")\n");
    if (loop.lamp != nullptr) {
      std::printf("%6u ms  ratio of median lateness, ours+lamp / bare: %.2f\n", c.periodMs,
                  Quantile(withLamp.late, 0.5) / Quantile(bare.late, 0.5));
    }
    std::printf("\n");
  }

  std::printf(
      "stall: the handler of tick 20 blocks for %d ms; drift after it = median lateness of "
      "the next %zu ticks against the original grid\n",
      kStallMs, kDriftWindow);
  for (const std::uint32_t period : {1u, 10u}) {
    const Case c{period, 60};
    PrintStall("ours", period, RunOurs(loop, c, 20, nullptr));
    PrintStall("bare", period, RunBare(c, 20));
  }
  std::printf("\nload average at end %s\n", LoadAverage().c_str());
}
