# The flags every target of the tree compiles and links with are the usage requirements of one
# interface library, quilbo_build_options. quilbo_link_build_options(), called once every
# folder is added, links it into each target the tree builds, so no target can miss them.
include(${CMAKE_CURRENT_LIST_DIR}/QuilboTargetGraph.cmake)

add_library(quilbo_build_options INTERFACE)
# UTF-8 text literals stay plain char strings, as std::string and Qt take them.
target_compile_options(quilbo_build_options INTERFACE
  $<$<CXX_COMPILER_ID:GNU,Clang>:-Wall -Wextra -Wpedantic -fno-char8_t>
  $<$<CXX_COMPILER_ID:MSVC>:/W4 /Zc:char8_t->)
# GCC 12 warns falsely of an overlap in `"text" + std::string` once it inlines the string's
# insert; with it on, an optimised build would warn in every file that builds a message so.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
   AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  target_compile_options(quilbo_build_options INTERFACE -Wno-restrict)
endif()
if(QUILBO_SANITIZE)
  target_compile_options(quilbo_build_options INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(quilbo_build_options INTERFACE -fsanitize=address,undefined)
endif()
if(MINGW)
  # One file per program: the MinGW runtime is linked in instead of lying beside it as DLLs.
  target_link_options(quilbo_build_options INTERFACE -static)
endif()

function(quilbo_link_build_options directory)
  quilbo_targets_of(${directory} targets)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    target_link_libraries(${target} PRIVATE quilbo_build_options)
  endforeach()
endfunction()
