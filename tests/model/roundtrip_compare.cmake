# Runs the native blt-roundtrip (HOST) and the cross-built one (TOOL, under the emulator RUN)
# on every *.blt of the folders INPUTS, both lists joined by "|", and fails unless standard
# output, standard error and the exit status are the same for each file.
file(MAKE_DIRECTORY ${OUT})
string(REPLACE "|" ";" run "${RUN}")
string(REPLACE "|" ";" folders "${INPUTS}")
set(inputs "")
foreach(folder ${folders})
  file(GLOB found ${folder}/*.blt)
  list(APPEND inputs ${found})
endforeach()
list(LENGTH inputs count)
if(count EQUAL 0)
  message(FATAL_ERROR "no *.blt in ${INPUTS}")
endif()

set(failed "")
foreach(input ${inputs})
  get_filename_component(folder ${input} DIRECTORY)
  get_filename_component(folder ${folder} NAME)
  get_filename_component(name ${input} NAME_WE)
  set(base ${OUT}/${folder}-${name})
  execute_process(COMMAND ${HOST} ${input} RESULT_VARIABLE native_status
                  OUTPUT_FILE ${base}.native.out ERROR_FILE ${base}.native.err)
  execute_process(COMMAND ${run} ${TOOL} ${input} RESULT_VARIABLE cross_status
                  OUTPUT_FILE ${base}.cross.out ERROR_FILE ${base}.cross.err)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${base}.native.out ${base}.cross.out
                  RESULT_VARIABLE out_differs)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${base}.native.err ${base}.cross.err
                  RESULT_VARIABLE err_differs)
  if(NOT native_status STREQUAL cross_status OR out_differs OR err_differs)
    list(APPEND failed "${folder}/${name}")
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "the cross-built blt-roundtrip differs on: ${failed} (see ${OUT})")
endif()
message(STATUS "${count} files alike")
