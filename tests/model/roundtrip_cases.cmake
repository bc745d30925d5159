# Runs blt-roundtrip on every cases/NAME.blt and compares standard output with NAME.expected
# and standard error with NAME.messages. With DIRECTORY set, runs it on the cases folder
# itself instead, which must fail with exit status 1 and the errno of reading a directory.
file(MAKE_DIRECTORY ${OUT})
if(DIRECTORY)
  execute_process(COMMAND ${TOOL} ${CASES} RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 1 OR NOT err STREQUAL "error 21: Is a directory\n" OR NOT out STREQUAL "")
    message(FATAL_ERROR "on a directory: status ${status}, stderr '${err}', stdout '${out}'")
  endif()
  return()
endif()

file(GLOB inputs ${CASES}/*.blt)
set(failed "")
foreach(input ${inputs})
  get_filename_component(name ${input} NAME_WE)
  execute_process(COMMAND ${TOOL} ${input} RESULT_VARIABLE status
                  OUTPUT_FILE ${OUT}/${name}.out ERROR_FILE ${OUT}/${name}.err)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name}.out
                          ${CASES}/${name}.expected RESULT_VARIABLE out_differs)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name}.err
                          ${CASES}/${name}.messages RESULT_VARIABLE err_differs)
  if(NOT status EQUAL 0 OR out_differs OR err_differs)
    list(APPEND failed ${name})
  endif()
endforeach()
list(LENGTH inputs count)
if(count EQUAL 0)
  message(FATAL_ERROR "no cases in ${CASES}")
endif()
if(failed)
  message(FATAL_ERROR "blt-roundtrip differs from the golden files for: ${failed} (see ${OUT})")
endif()
