# cmake -P with SOURCE_DIR (Quilbo's root) and WORK_DIR: configures and builds the consumer
# project against the libraries, the way another project would use them.
foreach(step configure build)
  if(step STREQUAL "configure")
    set(command ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK_DIR} -G Ninja
                -DQUILBO_SOURCE_DIR=${SOURCE_DIR} -DQUILBO_BUILD_GUI=OFF)
  else()
    set(command ${CMAKE_COMMAND} --build ${WORK_DIR} -j 2)
  endif()
  execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE output
                  ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the consumer project failed to ${step}:\n${output}")
  endif()
endforeach()
