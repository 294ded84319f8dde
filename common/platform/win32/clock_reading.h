#pragma once

#include <cstdint>

// The random generator's seed: the performance counter's low 32 bits; the milliseconds since the
// system started where the counter cannot be read.
std::uint32_t PerformanceCounterReading();
