# Read by cpack just before it builds the package (CPACK_PROJECT_CONFIG_FILE): it makes sure the
# package will not depend on when, where or by whom it is built.

if(NOT CPACK_QUORVEL_PACKAGE_BUILD)
  message(WARNING "This build records its own directories in the programs, so its package differs "
                  "from one built elsewhere. `make package` builds the reproducible one.")
endif()

# CPack gives the folders it creates, and the archive members, the modes the umask allows. Debian
# packages are built under umask 022, as dpkg-buildpackage sets it; under any other the package
# would hold folders that are group-writable or closed to other users.
execute_process(COMMAND sh -c umask OUTPUT_VARIABLE umask OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT umask STREQUAL "0022")
  message(FATAL_ERROR "The umask is ${umask}; the package must be built under 0022 so that its "
                      "files and folders get the usual modes. `make package` sets it.")
endif()

include(${CMAKE_CURRENT_LIST_DIR}/source_date_epoch.cmake)
quorvel_date_the_archive(package)
