# `cpack` (or the `package` target) turns the install rules into one Debian package holding both
# programs, their .desktop entries and their icons.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "Quorvel")
set(CPACK_PACKAGE_CONTACT "Quorvel maintainers <maintainers@quorvel.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Two signal-lamp flashers: Quorvel3 (random) and Quorvel (alternating)")
set(CPACK_PACKAGE_DESCRIPTION
  "Each program opens one window with a round signal lamp and a Run button. Quorvel3 flashes the lamp lime at a random rhythm; Quorvel turns it green and red, half a second each.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION x11)
# Debug information stays in the build tree; the package ships stripped programs.
set(CPACK_STRIP_FILES ON)

# dpkg-shlibdeps (dpkg-dev) reads the ELF files and names the exact library packages and versions;
# CPack also needs `file` to find them. Without those tools, name the runtime libraries by hand.
find_program(DPKG_SHLIBDEPS_EXECUTABLE dpkg-shlibdeps)
find_program(FILE_EXECUTABLE file)
if(DPKG_SHLIBDEPS_EXECUTABLE AND FILE_EXECUTABLE)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libfltk1.3, libx11-6, libstdc++6, libc6")
endif()

include(CPack)
