# quorvel_program(<name>
#                 FORM_LIBRARY <library> FORM <sources...> MAIN <source>
#                 DESKTOP_ENTRY <file> METAINFO <file> MANUAL_PAGE <file>)
#
# One program: its form unit as a library of its own (the tests link it too), the executable made
# of the main block and that library, linked with the platform's backend, and what a desktop and a
# distribution need to list it: the .desktop entry, the AppStream file that software centres read,
# the manual page (gzip-compressed, as Debian policy asks) and the icon, scalable and at the
# hicolor sizes.
#
# Every picture of the icon is rendered from the one master (cmake/Icon.cmake), so the icon a
# desktop shows can never drift from the one the window carries. Only the rendering needs
# rsvg-convert: without it the programs build as ever, and the hicolor PNGs are neither rendered
# nor installed.

include(cmake/Icon.cmake)
set(QUORVEL_ICON_SIZES 16 24 32 48 64 128 256)

# On Windows a program is one self-contained .exe, its icon the MAINICON resource in it: one .ico
# that both programs share, made at build time. The desktop entry, the AppStream file and the
# manual page are the Linux desktop's.
if(WIN32)
  set(QUORVEL_ICO ${CMAKE_BINARY_DIR}/icons/MAINICON.ico)
  quorvel_windows_icon(windows_icon ${QUORVEL_ICO})
  function(quorvel_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "FORM_LIBRARY;MAIN;DESKTOP_ENTRY;METAINFO;MANUAL_PAGE" "FORM")
    add_library(${arg_FORM_LIBRARY} STATIC ${arg_FORM})
    target_include_directories(${arg_FORM_LIBRARY} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${arg_FORM_LIBRARY} PUBLIC components)

    # The manifest and the version resource: the description is the desktop entry's generic name,
    # the version the project's, the copyright the LICENSE's own line.
    file(STRINGS ${arg_DESKTOP_ENTRY} generic_name REGEX "^GenericName=")
    string(REPLACE "GenericName=" "" QUORVEL_DESCRIPTION "${generic_name}")
    file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE QUORVEL_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)
    string(REGEX REPLACE "^Copyright \\(c\\) [0-9]+ " "" QUORVEL_AUTHORS "${QUORVEL_COPYRIGHT}")
    set(QUORVEL_NAME ${name})
    set(QUORVEL_VERSION4 ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
    set(QUORVEL_VERSION_COMMAS
        ${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0)
    set(windows ${PROJECT_SOURCE_DIR}/packaging/windows)
    configure_file(${windows}/program.manifest.in ${CMAKE_CURRENT_BINARY_DIR}/${name}.exe.manifest
                   @ONLY)
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
    configure_file(${windows}/program.rc.in ${rc} @ONLY)
    set_source_files_properties(${rc} PROPERTIES
      OBJECT_DEPENDS "${QUORVEL_ICO};${CMAKE_CURRENT_BINARY_DIR}/${name}.exe.manifest")

    # WIN32: a windowed program, which opens no console.
    add_executable(${name} WIN32 ${arg_MAIN} ${rc})
    target_link_libraries(${name} PRIVATE ${arg_FORM_LIBRARY} win32_platform)
    add_dependencies(${name} windows_icon)
    # Modes of their own, whatever the umask of the build: the zip records them.
    install(TARGETS ${name} RUNTIME DESTINATION .
      PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                  WORLD_EXECUTE)
  endfunction()
  return()
endif()

find_program(GZIP_EXECUTABLE gzip REQUIRED DOC "gzip, which compresses the manual pages")
if(QUORVEL_ICON_RENDERER)
  quorvel_render_icons(icons SIZES ${QUORVEL_ICON_SIZES})
else()
  message(WARNING
    "rsvg-convert is not installed: the programs build, but their icon is not rendered at the "
    "hicolor sizes nor installed. Install librsvg2-bin (scripts/bootstrap package does).")
endif()

function(quorvel_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FORM_LIBRARY;MAIN;DESKTOP_ENTRY;METAINFO;MANUAL_PAGE" "FORM")

  add_library(${arg_FORM_LIBRARY} STATIC ${arg_FORM})
  target_include_directories(${arg_FORM_LIBRARY} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${arg_FORM_LIBRARY} PUBLIC components)

  add_executable(${name} ${arg_MAIN})
  target_link_libraries(${name} PRIVATE ${arg_FORM_LIBRARY} platform_linux_programs)
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

  install(FILES ${arg_DESKTOP_ENTRY} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${arg_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  # gzip -n leaves out the file's name and time stamp, so the same page is always the same bytes.
  get_filename_component(page_name ${arg_MANUAL_PAGE} NAME)
  set(page ${CMAKE_CURRENT_BINARY_DIR}/${page_name})
  add_custom_command(
    OUTPUT ${page}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${arg_MANUAL_PAGE} ${page}
    COMMAND ${GZIP_EXECUTABLE} -9nf ${page}
    DEPENDS ${arg_MANUAL_PAGE}
    COMMENT "Compressing the manual page ${page_name}"
    VERBATIM)
  add_custom_target(${name}_manual_page ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

  if(NOT QUORVEL_ICON_RENDERER)
    return()
  endif()
  # The master itself for the desktops that draw SVG at any size, and the rendered PNGs for the
  # others, all under the program's name, which its .desktop entry gives as Icon.
  install(FILES ${QUORVEL_ICON_MASTER}
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${name}.svg)
  foreach(size IN LISTS QUORVEL_ICON_SIZES)
    install(FILES ${QUORVEL_ICON_DIR}/${size}.png
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME ${name}.png)
  endforeach()
endfunction()
