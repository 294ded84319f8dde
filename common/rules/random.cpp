#include "rules/random.h"

#include <sys/sysinfo.h>

#include <ctime>

std::uint32_t TRandom::ClockReading() const {
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC, &now) == 0) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u +
                                      static_cast<std::uint64_t>(now.tv_nsec));
  }
  struct sysinfo info {};
  sysinfo(&info);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(info.uptime) * 1000u);
}

void TRandom::Seed(std::uint32_t seed) {
  state_ = seed;
}

// splitmix64: every seed gives a well-mixed stream, even seeds that differ in one low bit.
std::uint64_t TRandom::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// Lemire's multiply-and-reject: exactly uniform, with no modulo bias.
std::uint32_t TRandom::Below(std::uint32_t n) {
  const std::uint32_t threshold = static_cast<std::uint32_t>(-n) % n;
  for (;;) {
    const std::uint64_t product = (Next() >> 32) * n;
    if (static_cast<std::uint32_t>(product) >= threshold)
      return static_cast<std::uint32_t>(product >> 32);
  }
}
