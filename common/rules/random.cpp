#include "rules/random.h"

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
