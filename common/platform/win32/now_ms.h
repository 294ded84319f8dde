#pragma once

#include <windows.h>

// The clock the waitable timers run on, as a program reads it: QueryPerformanceCounter, in ms.
inline double NowMs() {
  LARGE_INTEGER count;
  LARGE_INTEGER frequency;
  QueryPerformanceCounter(&count);
  QueryPerformanceFrequency(&frequency);
  return static_cast<double>(count.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}
