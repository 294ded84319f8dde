#pragma once

#include <cstdint>
#include <functional>

// The pseudo-random generator a program draws from, re-seeded from a 32-bit clock reading so that
// a draw made right after re-seeding depends only on that reading. Reading the clock is the
// platform's business, so each backend hands its own clock in: the high-resolution counter's low
// 32 bits where it can be read; otherwise Windows counts milliseconds since start, and Linux
// whole seconds of uptime, in milliseconds, so a fallback reading there changes once a second.
// Tests replace the reading or the whole generator.
class TRandom {
 public:
  using Clock = std::function<std::uint32_t()>;

  // Without a clock every re-seed reads 0.
  explicit TRandom(Clock clock = nullptr) : clock_(std::move(clock)) {}
  virtual ~TRandom() = default;

  virtual std::uint32_t ClockReading() const { return clock_ ? clock_() : 0; }
  virtual void Seed(std::uint32_t seed);
  // Uniform over 0 .. n-1, never n; n must not be 0.
  virtual std::uint32_t Below(std::uint32_t n);

  void Randomize() { Seed(ClockReading()); }

 private:
  std::uint64_t Next();

  Clock clock_;
  std::uint64_t state_ = 0;
};
