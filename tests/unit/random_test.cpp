#include "rules/random.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(Random, EachDrawDependsOnlyOnTheSeed) {
  TRandom a;
  TRandom b;
  a.Seed(42);
  a.Below(250);
  a.Seed(7);
  b.Seed(7);
  EXPECT_EQ(a.Below(250), b.Below(250));
}

// One draw after each of many consecutive seeds, as the flasher makes them: every value of
// 0..249 comes up about equally often, and 250 never does.
TEST(Random, FirstDrawAfterReseedIsUniformOverTheRange) {
  constexpr int kBins = 250;
  constexpr int kSeeds = 500'000;
  std::array<int, kBins> counts{};
  TRandom random;
  for (std::uint32_t seed = 0; seed < kSeeds; ++seed) {
    random.Seed(seed * 1'000'003u);  // clock readings some way apart
    const std::uint32_t r = random.Below(kBins);
    ASSERT_LT(r, static_cast<std::uint32_t>(kBins));
    ++counts[r];
  }
  const double expected = static_cast<double>(kSeeds) / kBins;
  double chiSquare = 0;
  for (int c : counts) chiSquare += (c - expected) * (c - expected) / expected;
  // 249 degrees of freedom: 330 is beyond the 99.95th percentile. The seeds are fixed, so this
  // either always passes or always fails.
  EXPECT_LT(chiSquare, 330.0);
}

}  // namespace
