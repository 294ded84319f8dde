# Included by the scripts cpack reads just before it packs (the Debian package, the Windows zip).
# CPack stamps an archive and every member with SOURCE_DATE_EPOCH; without it they would carry the
# time of the build, and two builds of the same sources would differ. A value the caller sets wins.
# Otherwise it is the date of the last commit or, in sources that are not a git checkout (an
# unpacked source archive), the date of the newest changelog entry. `what` names the archive in
# the message when neither can be read.
function(quorvel_date_the_archive what)
  if(NOT "$ENV{SOURCE_DATE_EPOCH}" STREQUAL "")
    return()
  endif()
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
    message(FATAL_ERROR "Cannot date the ${what}: neither `git log` nor `dpkg-parsechangelog` "
                        "(dpkg-dev) could read a date. Set SOURCE_DATE_EPOCH to the sources' date "
                        "in seconds since 1970.")
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${epoch})
endfunction()
