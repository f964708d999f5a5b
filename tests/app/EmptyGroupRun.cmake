# Plays a copy of CONTENT whose Park level group has no levels: the start must
# stop at once with status 3 and name the group's field, not stall.
# -DGAME=path -DCONTENT=folder -DWORK=scratch folder
file(REMOVE_RECURSE ${WORK})
file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
file(WRITE ${WORK}/content/groups/Park.json "{\"kind\": \"LevelGroup\", \"fields\": {\"levels\": []}}\n")
execute_process(COMMAND ${GAME} --headless --content ${WORK}/content --data-dir ${WORK}/data --frames 3000
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT "${status}" STREQUAL "3")
  message(FATAL_ERROR "exit status ${status}, expected 3\n${out}${err}")
endif()
if(NOT "${err}" MATCHES "groups/Park.json:/fields/levels: a level group needs at least one level")
  message(FATAL_ERROR "the log does not name the empty group:\n${out}${err}")
endif()
execute_process(COMMAND ${GAME} --validate --content ${WORK}/content RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT "${status}" STREQUAL "1" OR NOT "${out}" MATCHES "groups/Park.json:/fields/levels: a level group needs")
  message(FATAL_ERROR "--validate passed the empty group (status ${status}):\n${out}")
endif()
