# --validate on a copy of CONTENT with broken navigation content: status 1 and
# one precise error for each (file, JSON path, what is wrong).
# -DGAME=path -DCONTENT=folder -DWORK=scratch folder
file(REMOVE_RECURSE ${WORK})
file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
file(WRITE ${WORK}/content/broken/LevelWithoutSurface.json
  "{\"kind\": \"template\", \"name\": \"Level\", \"children\": [{\"name\": \"Floor\"}, {\"name\": \"Guard\", \"components\": [{\"type\": \"NavMeshAgent\"}]}]}\n")
file(WRITE ${WORK}/content/broken/NegativeStoppingDistance.json
  "{\"kind\": \"template\", \"name\": \"Level\", \"components\": [{\"type\": \"NavMeshSurface\"}, {\"type\": \"NavMeshAgent\", \"fields\": {\"stoppingDistance\": -1}}]}\n")
execute_process(COMMAND ${GAME} --validate --content ${WORK}/content --data-dir ${WORK}/data
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT "${status}" STREQUAL "1")
  message(FATAL_ERROR "exit status ${status}, expected 1\n${out}${err}")
endif()
foreach(expected
    "broken/LevelWithoutSurface.json:/children/1/components/0/fields: a NavMeshAgent needs a NavMeshSurface in its level"
    "broken/NegativeStoppingDistance.json:/components/1/fields/stoppingDistance: the stopping distance cannot be negative"
    ": [0-9]+ files checked, 2 errors")
  if(NOT "${out}" MATCHES "${expected}")
    message(FATAL_ERROR "--validate does not say \"${expected}\":\n${out}")
  endif()
endforeach()
