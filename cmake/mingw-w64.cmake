# Cross-builds Windows executables on Linux with Debian's MinGW-w64 (g++-mingw-w64-x86-64), and
# runs them under Wine wherever CMake or CTest would run a built program (test discovery, tests).
#
# The posix-threads variant of the compiler: its C++ runtime has std::thread and std::mutex, which
# GoogleTest and the tests' watchdog use. Debian's unsuffixed name follows an alternative that may
# point at either variant, so the variant is named.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${MINGW_TRIPLET}-windres)

# Headers and libraries come from the MinGW tree only; programs (the build's own tools) from the
# host.
set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Self-contained executables: the C and C++ runtimes and winpthreads are linked in, so an .exe
# needs no DLL beyond the system's own (KERNEL32, USER32, msvcrt, ...).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Every built program runs under Wine in a prefix of this build tree's own, made on first use.
set(CMAKE_CROSSCOMPILING_EMULATOR
    "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run;${CMAKE_BINARY_DIR}/wine-prefix")
