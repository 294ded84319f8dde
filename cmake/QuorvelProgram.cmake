# quorvel_program(<name>
#                 FORM_LIBRARY <library> FORM <sources...> MAIN <source>
#                 ICON <xpm> DESKTOP_ENTRY <file> METAINFO <file> MANUAL_PAGE <file>)
#
# One program: its form unit as a library of its own (the tests link it too), the executable made
# of the main block and that library, linked with the platform's backend, and what a desktop and a
# distribution need to list it: the .desktop entry, the AppStream file that software centres read,
# the manual page (gzip-compressed, as Debian policy asks) and the icon at the hicolor sizes.
#
# The icon's PNGs are rendered at build time from the same XPM the program compiles in, so the
# icon a desktop shows can never drift from the one the window carries. Only they need ImageMagick:
# without it the programs build as ever, and the icons are neither rendered nor installed.

set(QUORVEL_ICON_SIZES 32 48 64 128 256)

# On Windows a program is one self-contained .exe, its icon the MAINICON resource in it: the same
# XPM, converted to a 16-colour 32 × 32 .ico at build time by ImageMagick, which the Windows build
# needs. The desktop entry, the AppStream file and the manual page are the Linux desktop's.
if(WIN32)
  find_program(IMAGEMAGICK_CONVERT NAMES convert REQUIRED
    DOC "ImageMagick's convert, which turns the program's icon into the .ico its resource holds")
  function(quorvel_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "FORM_LIBRARY;MAIN;ICON;DESKTOP_ENTRY;METAINFO;MANUAL_PAGE" "FORM")
    add_library(${arg_FORM_LIBRARY} STATIC ${arg_FORM})
    target_include_directories(${arg_FORM_LIBRARY} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(${arg_FORM_LIBRARY} PUBLIC components)

    set(ico ${CMAKE_CURRENT_BINARY_DIR}/MAINICON.ico)
    add_custom_command(
      OUTPUT ${ico}
      COMMAND ${IMAGEMAGICK_CONVERT} ${arg_ICON} -colors 16 ICO:${ico}
      DEPENDS ${arg_ICON}
      COMMENT "Converting ${name}'s icon to MAINICON.ico"
      VERBATIM)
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
      OBJECT_DEPENDS "${ico};${CMAKE_CURRENT_BINARY_DIR}/${name}.exe.manifest")

    # WIN32: a windowed program, which opens no console.
    add_executable(${name} WIN32 ${arg_MAIN} ${rc})
    target_link_libraries(${name} PRIVATE ${arg_FORM_LIBRARY} win32_platform)
    # Modes of their own, whatever the umask of the build: the zip records them.
    install(TARGETS ${name} RUNTIME DESTINATION .
      PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
                  WORLD_EXECUTE)
  endfunction()
  return()
endif()

find_program(GZIP_EXECUTABLE gzip REQUIRED DOC "gzip, which compresses the manual pages")
find_program(IMAGEMAGICK_CONVERT NAMES convert
  DOC "ImageMagick's convert, which renders a program's icon as PNG at each hicolor size")
if(NOT IMAGEMAGICK_CONVERT)
  message(WARNING
    "ImageMagick's convert is not installed: the programs build, but their icons are not "
    "rendered at the hicolor sizes nor installed. Install imagemagick (scripts/bootstrap does).")
endif()

function(quorvel_program name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FORM_LIBRARY;MAIN;ICON;DESKTOP_ENTRY;METAINFO;MANUAL_PAGE" "FORM")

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

  if(NOT IMAGEMAGICK_CONVERT)
    return()
  endif()
  set(pngs)
  foreach(size IN LISTS QUORVEL_ICON_SIZES)
    set(png ${CMAKE_CURRENT_BINARY_DIR}/icons/${name}-${size}.png)
    # -sample is nearest-neighbour: the 16-colour pixel art stays crisp instead of blurring.
    # ImageMagick would also write the source's and the output's times into the PNG; leaving those
    # chunks out makes the same icon the same bytes in every build.
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/icons
      COMMAND ${IMAGEMAGICK_CONVERT} ${arg_ICON} -sample ${size}x${size}
              -define png:exclude-chunks=date,time PNG32:${png}
      DEPENDS ${arg_ICON}
      COMMENT "Rendering ${name}'s icon at ${size}x${size}"
      VERBATIM)
    list(APPEND pngs ${png})
    install(FILES ${png}
      DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
      RENAME ${name}.png)
  endforeach()
  add_custom_target(${name}_icons ALL DEPENDS ${pngs})
endfunction()
