# Runs blt-roundtrip on cases/NAME.blt and compares standard output with NAME.expected and
# standard error with NAME.messages. With DIRECTORY set to a pattern of the system's error line
# for reading a directory, runs it on the cases folder itself instead, which must fail with
# exit status 1 and a line that matches it. RUN, if set, is the emulator that runs TOOL, its
# words joined by "|".
file(MAKE_DIRECTORY ${OUT})
string(REPLACE "|" ";" run "${RUN}")
if(DIRECTORY)
  execute_process(COMMAND ${run} ${TOOL} ${CASES} RESULT_VARIABLE status
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 1 OR NOT err MATCHES "^${DIRECTORY}\n$" OR NOT out STREQUAL "")
    message(FATAL_ERROR "on a directory: status ${status}, stderr '${err}', stdout '${out}'")
  endif()
  return()
endif()

execute_process(COMMAND ${run} ${TOOL} ${CASES}/${NAME}.blt RESULT_VARIABLE status
                OUTPUT_FILE ${OUT}/${NAME}.out ERROR_FILE ${OUT}/${NAME}.err)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${NAME}.out
                        ${CASES}/${NAME}.expected RESULT_VARIABLE out_differs)
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${NAME}.err
                        ${CASES}/${NAME}.messages RESULT_VARIABLE err_differs)
if(NOT status EQUAL 0 OR out_differs OR err_differs)
  message(FATAL_ERROR "blt-roundtrip differs from the golden files of ${NAME}: status ${status}"
                      " (see ${OUT}/${NAME}.out and ${NAME}.err)")
endif()
