/*
 * Reads a 32-bit clock value that wraps, from the performance counter or else the tick count.
 */
#include "platform/win32/clock_reading.h"

#include <windows.h>

std::uint32_t PerformanceCounterReading() {
  LARGE_INTEGER count;
  if (QueryPerformanceCounter(&count)) return static_cast<std::uint32_t>(count.QuadPart);
  return GetTickCount();
}
