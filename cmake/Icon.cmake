# The programs' icon, drawn once as data/icon.svg (and redrawn for 16 px as data/icon-16.svg,
# where scaling the master down would blur its outlines), rendered at build time by rsvg-convert
# (librsvg2-bin) into ${QUORVEL_ICON_DIR}/SIZE.png for each size asked, so that every icon a
# desktop or Windows shows is drawn at its own size from the same master.
#
#   quorvel_render_icons(<target> SIZES <size...>)   a target that renders the PNGs
#   quorvel_windows_icon(<target> <ico>)             a target that packs them into one .ico
#
# QUORVEL_ICON_RENDERER is rsvg-convert, or false where it is not installed.

set(QUORVEL_ICON_MASTER ${PROJECT_SOURCE_DIR}/data/icon.svg)
set(QUORVEL_ICON_16 ${PROJECT_SOURCE_DIR}/data/icon-16.svg)
set(QUORVEL_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
find_program(QUORVEL_ICON_RENDERER rsvg-convert
  DOC "rsvg-convert (librsvg2-bin), which renders the icon at each size")

function(quorvel_render_icons target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SIZES")
  set(pngs)
  foreach(size IN LISTS arg_SIZES)
    set(svg ${QUORVEL_ICON_MASTER})
    if(size EQUAL 16)
      set(svg ${QUORVEL_ICON_16})
    endif()
    set(png ${QUORVEL_ICON_DIR}/${size}.png)
    add_custom_command(
      OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${QUORVEL_ICON_DIR}
      COMMAND ${QUORVEL_ICON_RENDERER} --width ${size} --height ${size} --output ${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Rendering the icon at ${size}x${size}"
      VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${pngs})
endfunction()

# Windows picks the image nearest to what it draws (16 px captions, 20 to 40 px at higher DPI,
# 48 px and 256 px in Explorer's views). The 256 px image is stored as PNG, as Windows Vista and
# later expect it; the small ones as bitmaps, which every version reads.
set(QUORVEL_WINDOWS_ICON_SIZES 16 20 24 32 40 48 64 256)
function(quorvel_windows_icon target ico)
  find_program(QUORVEL_ICOTOOL icotool REQUIRED
    DOC "icotool (icoutils), which packs the rendered icons into the programs' .ico")
  if(NOT QUORVEL_ICON_RENDERER)
    message(FATAL_ERROR "rsvg-convert is not installed: the Windows build renders the programs' "
                        "icon with it. Install librsvg2-bin (scripts/bootstrap windows does).")
  endif()
  quorvel_render_icons(${target}_images SIZES ${QUORVEL_WINDOWS_ICON_SIZES})
  set(bitmaps)
  foreach(size IN LISTS QUORVEL_WINDOWS_ICON_SIZES)
    if(NOT size EQUAL 256)
      list(APPEND bitmaps ${QUORVEL_ICON_DIR}/${size}.png)
    endif()
  endforeach()
  set(large ${QUORVEL_ICON_DIR}/256.png)
  add_custom_command(
    OUTPUT ${ico}
    COMMAND ${QUORVEL_ICOTOOL} --create --output=${ico} ${bitmaps} --raw=${large}
    DEPENDS ${bitmaps} ${large}
    COMMENT "Packing the icon's sizes into ${ico}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${ico})
  add_dependencies(${target} ${target}_images)
endfunction()
