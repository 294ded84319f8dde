/*
 * Cuts the monotonic clock, or failing that the uptime, to 32 bits.
 */
#include "platform/linux/clock_reading.h"

#include <sys/sysinfo.h>

#include <ctime>

std::uint32_t MonotonicClockReading() {
  timespec now{};
  if (clock_gettime(CLOCK_MONOTONIC, &now) == 0) {
    // Multiplied in 64 bits, then cut: the result wraps about every 4.29 seconds.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'000u +
                                      static_cast<std::uint64_t>(now.tv_nsec));
  }
  struct sysinfo info {};
  sysinfo(&info);
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(info.uptime) * 1000u);
}
