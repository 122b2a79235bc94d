# Each library's headers are reached as "<folder>/<name>.h" through an include root of the
# library's own, which holds nothing but a link to its folder: a file can then include only
# the headers of the libraries its target links, and every include names its layer. The
# headers are C++20, so the library asks that of whoever includes them, in this project or in
# another that adds it with add_subdirectory.
function(quilbo_expose_headers target folder)
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  set(link ${root}/${folder})
  cmake_path(GET link PARENT_PATH parent)
  file(MAKE_DIRECTORY ${parent})
  if(NOT IS_SYMLINK ${link})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${link} SYMBOLIC)
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  else()
    set(scope PUBLIC)
  endif()
  target_include_directories(${target} ${scope} ${root})
  set_property(TARGET ${target} PROPERTY QUILBO_HEADER_FOLDER ${folder})
  target_compile_features(${target} ${scope} cxx_std_20)
endfunction()
