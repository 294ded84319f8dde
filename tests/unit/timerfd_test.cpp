// The kernel-timer backend, driven by the real FLTK event loop (which needs no display for file
// descriptors).
#include <FL/Fl.H>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include <poll.h>
#include <sys/resource.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include "components/application.h"
#include "components/exceptions.h"
#include "components/timer.h"
#include "platform/fltk_x11/fltk_x11_backend.h"

namespace {

using Clock = std::chrono::steady_clock;

// Runs the event loop until the condition holds or the deadline passes.
bool LoopUntil(const std::function<bool()>& done, std::chrono::milliseconds deadline) {
  const auto end = Clock::now() + deadline;
  while (!done()) {
    if (Clock::now() >= end) return false;
    Fl::wait(0.05);
  }
  return true;
}

// Arms a one-shot kernel timer now and waits, up to the limit, until it has expired.
bool ExpiresWithin(std::chrono::nanoseconds delay, std::chrono::milliseconds limit) {
  const int fd = timerfd_create(CLOCK_MONOTONIC, TFD_CLOEXEC);
  if (fd < 0) return false;
  itimerspec once{};
  once.it_value.tv_nsec = static_cast<long>(delay.count());
  pollfd ready{fd, POLLIN, 0};
  const bool expired = timerfd_settime(fd, 0, &once, nullptr) == 0 &&
                       poll(&ready, 1, static_cast<int>(limit.count())) == 1;
  close(fd);
  return expired;
}

// FLTK's loop drives these timers, whatever session the tests run in.
struct RealTimerRig {
  std::unique_ptr<Backend> backend = MakeFltkX11Backend();
  TApplication app{"/usr/bin/timerfd_test", backend->Get()};
  TComponent owner{&app};
  TTimer timer{&owner};
  int ticks = 0;
};

TEST(TimerfdService, TicksInsideTheFltkLoop) {
  RealTimerRig rig;
  rig.timer.SetInterval(5);
  rig.timer.SetOnTimer([&](TObject*) { ++rig.ticks; });
  EXPECT_TRUE(LoopUntil([&] { return rig.ticks >= 5; }, std::chrono::seconds(5)));
}

TEST(TimerfdService, AHandlerThatOverranGetsOneTickNotABurst) {
  RealTimerRig rig;
  int afterStall = 0;
  rig.timer.SetInterval(2);
  rig.timer.SetOnTimer([&](TObject*) {
    if (++rig.ticks == 1) {
      // Some twenty periods pass inside this handler.
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    } else {
      ++afterStall;
    }
  });
  ASSERT_TRUE(LoopUntil([&] { return rig.ticks >= 1; }, std::chrono::seconds(5)));
  Fl::wait(0.0);  // everything already due is delivered now
  EXPECT_EQ(afterStall, 1);
}

TEST(TimerfdService, ReadinessFromBeforeARearmIsNoTick) {
  RealTimerRig first;
  TTimer second{&first.owner};
  int secondTicks = 0;
  first.timer.SetInterval(1);
  second.SetInterval(1);
  // The first timer's tick re-arms the second, whose old expiry the loop has already seen in
  // the same pass; the new schedule must not take it as its own tick.
  first.timer.SetOnTimer([&](TObject*) {
    ++first.ticks;
    second.SetInterval(60'000);
  });
  second.SetOnTimer([&](TObject*) { ++secondTicks; });  // armed after the first, so served after it
  // Both are due before the loop first looks, so it sees both ready in one pass: a bare timer of
  // the same period, armed after them, has expired.
  ASSERT_TRUE(ExpiresWithin(std::chrono::milliseconds(1), std::chrono::seconds(5)))
      << "a 1 ms kernel timer had not expired after 5 s";
  ASSERT_TRUE(LoopUntil([&] { return first.ticks >= 1; }, std::chrono::seconds(5)));
  first.timer.SetEnabled(false);
  // A stale readiness would have been served in the pass that served the first tick; anything
  // else already due is served now.
  Fl::wait(0.0);
  EXPECT_EQ(secondTicks, 0);
}

TEST(TimerfdService, RefusedTimerRaisesOutOfResources) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "the sanitizers' own checks need file descriptors";
#endif
  RealTimerRig rig;
  rig.timer.SetEnabled(false);
  rig.timer.SetOnTimer([](TObject*) {});
  rlimit saved{};
  getrlimit(RLIMIT_NOFILE, &saved);
  rlimit none = saved;
  none.rlim_cur = 0;  // no new descriptor can be opened
  setrlimit(RLIMIT_NOFILE, &none);
  EXPECT_THROW(rig.timer.SetEnabled(true), EOutOfResources);
  setrlimit(RLIMIT_NOFILE, &saved);
  EXPECT_FALSE(rig.timer.Armed());
  EXPECT_TRUE(rig.timer.Enabled());
}

}  // namespace
