#pragma once

#include <cstdint>

// The pseudo-random generator a program draws from, re-seeded from a 32-bit clock reading so that
// a draw made right after re-seeding depends only on that reading. Tests replace the reading or
// the whole generator.
class TRandom {
 public:
  virtual ~TRandom() = default;

  // The high-resolution clock in nanoseconds, low 32 bits; milliseconds since boot if that clock
  // cannot be read.
  virtual std::uint32_t ClockReading() const;
  virtual void Seed(std::uint32_t seed);
  // Uniform over 0 .. n-1, never n; n must not be 0.
  virtual std::uint32_t Below(std::uint32_t n);

  void Randomize() { Seed(ClockReading()); }

 private:
  std::uint64_t Next();

  std::uint64_t state_ = 0;
};
