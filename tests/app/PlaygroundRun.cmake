# Plays the physics playground headless twice with one seed: each run shows
# every expected line, and the two logs are identical line for line.
# -DGAME=path -DWORK=scratch folder
file(REMOVE_RECURSE ${WORK})
set(logs "")
foreach(run a b)
  execute_process(COMMAND ${GAME} --headless --scene scenes/Playground.json --seconds 10 --seed 42 --data-dir ${WORK}/data
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT "${status}" STREQUAL "0")
    message(FATAL_ERROR "run ${run}: exit status ${status}\n${out}${err}")
  endif()
  foreach(expected
      "trigger enter Walker\n.*trigger exit Walker\n"
      "explosion\n"
      "ragdoll at rest\n"
      "agent arrived\n"
      "stopped after 600 frames\n"
      "final pose Pelvis -?[0-9]+\\.[0-9][0-9][0-9] -?[0-9]+\\.[0-9][0-9][0-9] -?[0-9]+\\.[0-9][0-9][0-9]\n"
      "final pose Crate6 [^\n]*\n"
      "final pose Walker 3\\.000 0\\.500 4\\.000\n")
    if(NOT "${out}${err}" MATCHES "${expected}")
      message(FATAL_ERROR "run ${run}: no line matching \"${expected}\":\n${out}${err}")
    endif()
  endforeach()
  # One enter and one exit: the walker passes through once.
  string(REGEX MATCHALL "trigger (enter|exit) [^\n]*" events "${err}${out}")
  list(LENGTH events count)
  if(NOT count EQUAL 2)
    message(FATAL_ERROR "run ${run}: expected one enter and one exit, got ${events}")
  endif()
  # The start-up time is the one line that may differ between runs.
  string(REGEX REPLACE "first frame after [0-9]+ ms" "first frame after N ms" log "${out}${err}")
  list(APPEND logs "${log}")
endforeach()
list(GET logs 0 first)
list(GET logs 1 second)
if(NOT first STREQUAL second)
  message(FATAL_ERROR "two runs with one seed differ:\n--- first\n${first}\n--- second\n${second}")
endif()
