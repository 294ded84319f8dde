# The Windows build (the `windows` preset, cross-built with cmake/mingw-w64.cmake). So far it holds
# the Win32 backend's timers and message loop, their tests under Wine and the timer benchmark; the
# windowed programs join once the components reach their toolkit through the platform layer.

enable_language(RC)
include(cmake/QuorvelProgram.cmake)

add_subdirectory(common)
add_subdirectory(random_flasher)
add_subdirectory(alternating_flasher)

# The Windows package: both programs in one zip, build/windows/Quorvel-VERSION-win64.zip
# (`cpack --config build/windows/CPackConfig.cmake`, or the `windows-package` target).
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME Quorvel)
set(CPACK_SYSTEM_NAME win64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
include(CPack)
add_custom_target(windows-package
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
  WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
  DEPENDS Quorvel3 Quorvel
  COMMENT "Packing Quorvel3.exe and Quorvel.exe into a zip"
  VERBATIM)

if(QUORVEL_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
  include(cmake/WineEndToEnd.cmake)
endif()
if(QUORVEL_BENCH)
  add_subdirectory(bench/win32)
endif()
