# Packs the Windows zip: cmake -D BUILD_DIR=... -D SOURCE_DIR=... -D ZIP=... -P pack_zip.cmake, as
# the windows-package target runs it. The zip holds what the Windows build installs, the programs
# stripped, and is the same bytes from any clone at any time, wherever and by whom it is built:
#   - members in name order, not in the order the file system lists them, which differs between
#     file systems;
#   - every member dated SOURCE_DATE_EPOCH (or the last commit, or the changelog), written as a
#     DOS date in UTC: a zip stores local time, and the packer's time zone would show in it;
#   - no extra fields (zip -X): no owner, no second time stamp;
#   - the modes the install rules give, whatever the umask.
include(${CMAKE_CURRENT_LIST_DIR}/../source_date_epoch.cmake)
set(CPACK_QUORVEL_SOURCE_DIR ${SOURCE_DIR})
set(CPACK_QUORVEL_CHANGELOG ${SOURCE_DIR}/packaging/changelog)
quorvel_date_the_archive(zip)

find_program(ZIP_EXECUTABLE zip)
find_program(TOUCH_EXECUTABLE touch)
if(NOT ZIP_EXECUTABLE OR NOT TOUCH_EXECUTABLE)
  message(FATAL_ERROR "The Windows zip is packed with Info-ZIP's zip and dated with touch: install "
                      "zip and coreutils (scripts/bootstrap windows).")
endif()

set(stage ${BUILD_DIR}/zip-stage)
file(REMOVE_RECURSE ${stage} ${ZIP} ${ZIP}.partial)
execute_process(
  COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${stage} --strip
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "Installing the Windows build into ${stage} failed:\n${log}")
endif()

file(GLOB_RECURSE members LIST_DIRECTORIES false RELATIVE ${stage} ${stage}/*)
list(SORT members)
foreach(member IN LISTS members)
  execute_process(COMMAND ${TOUCH_EXECUTABLE} -h -d @$ENV{SOURCE_DATE_EPOCH} ${stage}/${member}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "touch could not date ${stage}/${member}")
  endif()
endforeach()
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env TZ=UTC0 ${ZIP_EXECUTABLE} -X -9 -q ${ZIP}.partial ${members}
  WORKING_DIRECTORY ${stage}
  OUTPUT_VARIABLE log ERROR_VARIABLE log RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "zip could not pack ${ZIP}:\n${log}")
endif()
file(RENAME ${ZIP}.partial ${ZIP})
list(JOIN members ", " listed)
message(STATUS "Packed ${ZIP}: ${listed}")
