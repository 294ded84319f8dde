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

# CPack stamps the archive and every file in it with SOURCE_DATE_EPOCH; without it they would carry
# the time of the build, and two builds of the same sources would differ. A value the caller sets
# wins. Otherwise it is the date of the last commit or, in sources that are not a git checkout (an
# unpacked source archive), the date of the newest changelog entry.
if("$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
  set(epoch "")
  if(EXISTS ${CPACK_QUORVEL_SOURCE_DIR}/.git)
    execute_process(
      COMMAND git -C ${CPACK_QUORVEL_SOURCE_DIR} log -1 --format=%ct
      OUTPUT_VARIABLE epoch
      OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET)
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    execute_process(
      COMMAND dpkg-parsechangelog -l ${CPACK_QUORVEL_CHANGELOG} -S Timestamp
      OUTPUT_VARIABLE epoch
      OUTPUT_STRIP_TRAILING_WHITESPACE
      ERROR_QUIET)
  endif()
  if(NOT epoch MATCHES "^[0-9]+$")
    message(FATAL_ERROR "Cannot date the package: neither `git log` nor `dpkg-parsechangelog` "
                        "(dpkg-dev) could read a date. Set SOURCE_DATE_EPOCH to the sources' date "
                        "in seconds since 1970.")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
