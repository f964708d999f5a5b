# Runs COMMAND (a ;-list whose data folder is the placeholder @DATA@) twice,
# each time in a fresh data folder, and fails when the two outputs differ
# (the folder's name aside) or either run fails.
set(outputs "")
foreach(run 1 2)
  set(folder "${WORK_DIR}/same-logs-${run}")
  file(REMOVE_RECURSE "${folder}")
  file(MAKE_DIRECTORY "${folder}")
  string(REPLACE "@DATA@" "${folder}" command "${COMMAND}")
  execute_process(COMMAND ${command} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "run ${run}: exit status ${status}\n${out}${err}")
  endif()
  string(REPLACE "${folder}" "@DATA@" log "${out}${err}")
  # The start-up time is the one line that may differ between runs.
  string(REGEX REPLACE "first frame after [0-9]+ ms" "first frame after N ms" log "${log}")
  list(APPEND outputs "${log}")
  file(WRITE "${WORK_DIR}/same-logs-${run}.txt" "${log}")
endforeach()
list(GET outputs 0 first)
list(GET outputs 1 second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "the two runs logged differently: compare ${WORK_DIR}/same-logs-1.txt and same-logs-2.txt")
endif()
