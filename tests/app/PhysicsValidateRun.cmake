# --validate on a copy of CONTENT with broken physics templates: status 1 and
# one precise error for each (file, JSON path, what is wrong), and the shipped
# content itself still passes.
# -DGAME=path -DCONTENT=folder -DWORK=scratch folder
file(REMOVE_RECURSE ${WORK})
file(COPY ${CONTENT}/ DESTINATION ${WORK}/content)
file(WRITE ${WORK}/content/broken/NegativeBox.json
  "{\"kind\": \"template\", \"name\": \"NegativeBox\", \"components\": [{\"type\": \"BoxCollider\", \"fields\": {\"size\": [1, -2, 1]}}]}\n")
file(WRITE ${WORK}/content/broken/JointWithoutBody.json
  "{\"kind\": \"template\", \"name\": \"Arm\", \"children\": [{\"name\": \"Elbow\", \"components\": [{\"type\": \"HingeJoint\"}]}]}\n")
file(WRITE ${WORK}/content/broken/JointToNowhere.json
  "{\"kind\": \"template\", \"name\": \"Arm\", \"components\": [{\"type\": \"Rigidbody\"}, {\"type\": \"FixedJoint\", \"fields\": {\"connectedBody\": \"Hand\"}}]}\n")
execute_process(COMMAND ${GAME} --validate --content ${WORK}/content RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT "${status}" STREQUAL "1")
  message(FATAL_ERROR "exit status ${status}, expected 1\n${out}${err}")
endif()
foreach(expected
    "broken/NegativeBox.json:/components/0/fields/size: a box's size cannot be negative"
    "broken/JointWithoutBody.json:/children/0/components/0/fields: a HingeJoint needs a Rigidbody on its own object"
    "broken/JointToNowhere.json:/components/1/fields/connectedBody: [^\n]*dangling reference"
    ": [0-9]+ files checked, 3 errors")
  if(NOT "${out}" MATCHES "${expected}")
    message(FATAL_ERROR "--validate does not say \"${expected}\":\n${out}")
  endif()
endforeach()
