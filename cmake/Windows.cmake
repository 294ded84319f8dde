# The Windows build (the `windows` preset, cross-built with cmake/mingw-w64.cmake). So far it holds
# the Win32 backend's timers and message loop, their tests under Wine and the timer benchmark; the
# windowed programs join once the components reach their toolkit through the platform layer.

add_subdirectory(common)

if(QUORVEL_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
endif()
if(QUORVEL_BENCH)
  add_subdirectory(bench/win32)
endif()
