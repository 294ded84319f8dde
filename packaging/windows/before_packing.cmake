# Read by cpack just before it packs the Windows zip (CPACK_PROJECT_CONFIG_FILE): the zip must not
# depend on when it is built. CPack stamps the archive's members with SOURCE_DATE_EPOCH; a value
# the caller sets wins, else the date of the last commit, else of the newest changelog entry.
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
    message(FATAL_ERROR "Cannot date the zip: neither `git log` nor `dpkg-parsechangelog` "
                        "(dpkg-dev) could read a date. Set SOURCE_DATE_EPOCH to the sources' date "
                        "in seconds since 1970.")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endif()
