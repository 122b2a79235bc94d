# cmake -P: the libraries PROGRAM and MODULE ask for at their load, from readelf -d. The
# program must not ask for Qt Multimedia, the module must, and both ask for Qt Widgets.
function(needed_libraries out_var file)
  execute_process(COMMAND ${READELF} -d ${file} OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "readelf -d ${file} failed: ${status}")
  endif()
  string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${dynamic}")
  set(${out_var} "${needed}" PARENT_SCOPE)
endfunction()

needed_libraries(program_needs ${PROGRAM})
needed_libraries(module_needs ${MODULE})
if(NOT program_needs MATCHES "libQt6Widgets" OR NOT module_needs MATCHES "libQt6Widgets")
  message(FATAL_ERROR "no Qt Widgets among the needed libraries:\n"
                      "${program_needs}\n${module_needs}")
endif()
if(program_needs MATCHES "Multimedia")
  message(FATAL_ERROR "${PROGRAM} loads Qt Multimedia at its start:\n${program_needs}")
endif()
if(NOT module_needs MATCHES "libQt6Multimedia")
  message(FATAL_ERROR "${MODULE} does not load Qt Multimedia:\n${module_needs}")
endif()
