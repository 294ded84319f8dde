# The text files the Windows zip carries beside the programs, made at configure time into
# ${CMAKE_BINARY_DIR}/zip: the read-me (packaging/windows/README.txt.in), the licence, and the
# notices of the libraries that -static links into both programs. Their lines end in CRLF, as
# Notepad, which opens a .txt on a double-click, expects on older Windows.
#
#   quorvel_windows_zip_texts(<output variable>)   sets the variable to the files' paths

# What the toolchain links into every program: the MinGW-w64 runtime (mingw32, mingwex, and the
# static part of msvcrt's import library), winpthreads, and GCC's runtime (libgcc, libgcc_eh,
# libstdc++). Each is found where the compiler finds it, and the notices come from the copyright
# file of the Debian package that installed it.
set(QUORVEL_STATIC_RUNTIME
    libmingw32.a libmingwex.a libmsvcrt.a libwinpthread.a libgcc.a libgcc_eh.a libstdc++.a)

function(quorvel_write_crlf path text)
  string(REPLACE "\r\n" "\n" text "${text}")
  string(REPLACE "\n" "\r\n" text "${text}")
  file(WRITE ${path} "${text}")
endfunction()

# The read-me's warning is README.md's own, word for word, so the two cannot disagree.
function(quorvel_photosensitivity_warning out)
  file(STRINGS ${PROJECT_SOURCE_DIR}/README.md lines)
  set(warning "")
  set(inside FALSE)
  foreach(line IN LISTS lines)
    if(line MATCHES "^> \\*\\*Photosensitivity warning\\.\\*\\*")
      set(inside TRUE)
    elseif(inside AND NOT line MATCHES "^>")
      break()
    endif()
    if(inside)
      string(REGEX REPLACE "^> ?" "" line "${line}")
      string(REPLACE "**" "" line "${line}")
      string(APPEND warning "${line}\n")
    endif()
  endforeach()
  if(warning STREQUAL "")
    message(FATAL_ERROR "README.md has no '> **Photosensitivity warning.**' block for the Windows "
                        "read-me to carry")
  endif()
  string(STRIP "${warning}" warning)
  set(${out} "${warning}" PARENT_SCOPE)
endfunction()

function(quorvel_static_runtime_notices path)
  find_program(DPKG_QUERY_EXECUTABLE dpkg-query)
  if(NOT DPKG_QUERY_EXECUTABLE)
    message(FATAL_ERROR "dpkg-query is not installed: the Windows zip carries the notices of the "
                        "runtime libraries linked into the programs, taken from the copyright "
                        "files of the Debian packages that installed them.")
  endif()
  set(copyrights)
  foreach(library IN LISTS QUORVEL_STATIC_RUNTIME)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${library}
      OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${found}" OR NOT EXISTS "${found}")
      message(FATAL_ERROR "${CMAKE_CXX_COMPILER} does not find ${library}, which it links into "
                          "the programs: its notice cannot go into the Windows zip.")
    endif()
    file(REAL_PATH ${found} found)
    execute_process(COMMAND ${DPKG_QUERY_EXECUTABLE} --search ${found}
      OUTPUT_VARIABLE owner OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status ERROR_QUIET)
    string(REGEX REPLACE ":.*" "" package "${owner}")
    set(copyright /usr/share/doc/${package}/copyright)
    if(NOT status EQUAL 0 OR NOT EXISTS ${copyright})
      message(FATAL_ERROR "No Debian package's copyright file for ${found} (${library}): its "
                          "notice cannot go into the Windows zip. Build with Debian's MinGW-w64 "
                          "packages (scripts/bootstrap windows).")
    endif()
    # Packages of the same source share one copyright file through a link: one text for them.
    file(REAL_PATH ${copyright} text_file)
    string(MAKE_C_IDENTIFIER "${text_file}" key)
    if(NOT text_file IN_LIST copyrights)
      list(APPEND copyrights ${text_file})
    endif()
    list(APPEND libraries_${key} ${library})
    if(NOT package IN_LIST packages_${key})
      list(APPEND packages_${key} ${package})
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${text_file})
  endforeach()

  set(text "Third-party notices\n\n")
  string(APPEND text "Quorvel3.exe and Quorvel.exe are each one self-contained file: the libraries "
                     "below are linked into\nboth. Their copyright notices and licences follow, as "
                     "the Debian packages they were built from\ngive them.\n")
  foreach(text_file IN LISTS copyrights)
    string(MAKE_C_IDENTIFIER "${text_file}" key)
    list(JOIN libraries_${key} ", " libraries)
    list(JOIN packages_${key} ", " packages)
    file(READ ${text_file} notice)
    string(APPEND text "\n\n"
      "==============================================================================\n"
      "${libraries}\n"
      "from Debian's ${packages}: ${text_file}\n"
      "==============================================================================\n\n"
      "${notice}")
  endforeach()
  quorvel_write_crlf(${path} "${text}")
endfunction()

function(quorvel_windows_zip_texts out)
  set(dir ${CMAKE_BINARY_DIR}/zip)
  quorvel_photosensitivity_warning(QUORVEL_PHOTOSENSITIVITY_WARNING)
  set(template ${PROJECT_SOURCE_DIR}/packaging/windows/README.txt.in)
  file(READ ${template} readme)
  string(CONFIGURE "${readme}" readme @ONLY)
  quorvel_write_crlf(${dir}/README.txt "${readme}")
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  quorvel_write_crlf(${dir}/LICENSE.txt "${licence}")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${template} ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md)
  quorvel_static_runtime_notices(${dir}/THIRD-PARTY-NOTICES.txt)
  set(${out} ${dir}/README.txt ${dir}/LICENSE.txt ${dir}/THIRD-PARTY-NOTICES.txt PARENT_SCOPE)
endfunction()
