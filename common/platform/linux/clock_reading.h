#pragma once

#include <cstdint>

// The random generator's seed: CLOCK_MONOTONIC in nanoseconds, its low 32 bits; milliseconds since
// boot where that clock cannot be read.
std::uint32_t MonotonicClockReading();
