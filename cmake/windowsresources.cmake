# The Windows programs' version block and manifest, made from the project's version and the
# copyright line of LICENSE, one resource script per program.
set(QUILBO_PUBLISHER "Quilbo developers")
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE QUILBO_COPYRIGHT REGEX "^Copyright " LIMIT_COUNT 1)

function(quilbo_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION_JA;DESCRIPTION_EN" "")
  set(QUILBO_FILE_NAME ${target})
  set(QUILBO_DESCRIPTION_JA ${arg_DESCRIPTION_JA})
  set(QUILBO_DESCRIPTION_EN ${arg_DESCRIPTION_EN})
  set(folder ${CMAKE_BINARY_DIR}/windows/${target})
  set(QUILBO_MANIFEST ${folder}/${target}.manifest)
  configure_file(${PROJECT_SOURCE_DIR}/windows/quilbo.manifest.in ${QUILBO_MANIFEST} @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/windows/versioninfo.rc.in ${folder}/versioninfo.rc @ONLY)
  target_sources(${target} PRIVATE ${folder}/versioninfo.rc)
  # windres rebuilds the script when the manifest it embeds changes.
  set_property(SOURCE ${folder}/versioninfo.rc TARGET_DIRECTORY ${target} APPEND
               PROPERTY OBJECT_DEPENDS ${QUILBO_MANIFEST})
endfunction()

# Wave files built into a program as WAVE resources named after the files ("kakuhen.wav" is
# KAKUHEN_WAV), so that the program still has its sounds when copied alone.
function(quilbo_windows_sounds target)
  set(script ${CMAKE_BINARY_DIR}/windows/${target}/sounds.rc)
  set(lines "")
  foreach(wave ${ARGN})
    cmake_path(GET wave FILENAME name)
    string(TOUPPER ${name} name)
    string(REPLACE "." "_" name ${name})
    string(APPEND lines "${name} WAVE \"${wave}\"\n")
  endforeach()
  file(CONFIGURE OUTPUT ${script} CONTENT "${lines}")
  target_sources(${target} PRIVATE ${script})
  set_property(SOURCE ${script} TARGET_DIRECTORY ${target} APPEND PROPERTY OBJECT_DEPENDS ${ARGN})
endfunction()
