# cmake -P: the path from the program's folder to its data folder or its module folder, for the
# layouts a packager chooses.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/datafolder.cmake)

set(failures 0)
# prefix, bindir, datadir or libdir, the path expected
foreach(layout
    "/usr/local|bin|share|../share/quilbo"
    "/usr|games|share/games|../share/games/quilbo"
    "/usr|/usr/games|/usr/share/games|../share/games/quilbo"
    "/opt/quilbo|lib/quilbo/bin|share|../../../share/quilbo"
    "/usr|bin|/opt/data|../../opt/data/quilbo"
    "/|bin|share|../share/quilbo"
    "/usr|bin|lib/x86_64-linux-gnu|../lib/x86_64-linux-gnu/quilbo")
  string(REPLACE "|" ";" fields "${layout}")
  list(GET fields 0 prefix)
  list(GET fields 1 bindir)
  list(GET fields 2 datadir)
  list(GET fields 3 expected)
  quilbo_folder_from_bin(found "${prefix}" "${bindir}" "${datadir}")
  if(NOT found STREQUAL expected)
    message(SEND_ERROR "prefix ${prefix}, bin ${bindir}, data ${datadir}: "
                       "got '${found}', expected '${expected}'")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} layouts gave the wrong folder")
endif()
