# Read by cpack just before it packs the Windows zip (CPACK_PROJECT_CONFIG_FILE): the zip must not
# depend on when or where it is built.
include(${CMAKE_CURRENT_LIST_DIR}/../source_date_epoch.cmake)
quorvel_date_the_archive(zip)

# The zip stores its members' times as DOS dates in the packer's local time: only in UTC do they
# come out the same everywhere. The C library may have read the time zone before this script
# runs, so it is set around cpack, as the windows-package target does, not here.
if(NOT "$ENV{TZ}" MATCHES "^(UTC0?|:?Etc/UTC|UTC\\+?0|:?UTC)$")
  message(FATAL_ERROR "TZ is '$ENV{TZ}'; the Windows zip is packed in UTC, so that its members' "
                      "dates do not depend on where it is built. Build the windows-package "
                      "target, or run cpack as `TZ=UTC cpack ...`.")
endif()
