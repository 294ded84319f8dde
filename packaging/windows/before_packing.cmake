# Read by cpack just before it packs the Windows zip (CPACK_PROJECT_CONFIG_FILE): the zip must not
# depend on when it is built.
include(${CMAKE_CURRENT_LIST_DIR}/../source_date_epoch.cmake)
quorvel_date_the_archive(zip)
