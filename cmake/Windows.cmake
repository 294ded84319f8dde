# The Windows build (the `windows` preset, cross-built with cmake/mingw-w64.cmake): both programs
# on the Win32 backend, their tests under Wine (tests/windows, tests/wine_e2e), the timer benchmark,
# and the zip that ships them.

enable_language(RC)
include(cmake/QuorvelProgram.cmake)

# Nothing of the build's whereabouts or time goes into what it builds: the same sources give the
# same bytes from any checkout path, at any time. The linker would write its own time into the PE
# header.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                    -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
add_link_options(-Wl,--no-insert-timestamp)

add_subdirectory(common)
add_subdirectory(random_flasher)
add_subdirectory(alternating_flasher)

# The Windows package: both programs in one zip, build/windows/Quorvel-VERSION-win64.zip
# (the `windows-package` target), with a read-me that carries the photosensitivity warning, the
# licence, and the notices of the runtime libraries linked into the programs.
include(cmake/WindowsZipTexts.cmake)
quorvel_windows_zip_texts(zip_texts)
install(FILES ${zip_texts} DESTINATION .
  PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# Packed by packaging/windows/pack_zip.cmake, which says how the zip comes out the same bytes from
# any clone at any time, in any time zone and under any umask. The programs keep their debug
# information in the build tree; the zip gets them stripped.
set(QUORVEL_ZIP ${CMAKE_BINARY_DIR}/Quorvel-${PROJECT_VERSION}-win64.zip)
add_custom_target(windows-package
  COMMAND ${CMAKE_COMMAND} -D BUILD_DIR=${CMAKE_BINARY_DIR} -D SOURCE_DIR=${PROJECT_SOURCE_DIR}
          -D ZIP=${QUORVEL_ZIP} -P ${PROJECT_SOURCE_DIR}/packaging/windows/pack_zip.cmake
  DEPENDS Quorvel3 Quorvel
  COMMENT "Packing Quorvel3.exe, Quorvel.exe and their read-me, licence and notices into a zip"
  VERBATIM)

if(QUORVEL_TESTS)
  enable_testing()
  add_subdirectory(tests/windows)
  include(cmake/WineEndToEnd.cmake)
endif()
if(QUORVEL_BENCH)
  add_subdirectory(bench/win32)
endif()
