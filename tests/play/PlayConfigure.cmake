# Configures the game alone (tests and benchmarks off) as scripts/play does,
# with the packages only tests and benchmarks use made unfindable: the play
# build must not need them.  -DSOURCE=dir -DBINARY=dir
file(REMOVE_RECURSE ${BINARY})
execute_process(
  COMMAND ${CMAKE_COMMAND} -S ${SOURCE} -B ${BINARY} -G Ninja -DCMAKE_BUILD_TYPE=Release
          -DMH_BUILD_TESTS=OFF -DMH_BUILD_BENCH=OFF
          -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the play build does not configure without the test packages:\n${out}${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY} --target help OUTPUT_VARIABLE targets)
if(NOT targets MATCHES "mimic-heist" OR targets MATCHES "test_|_bench")
  message(FATAL_ERROR "the play build should have the game and no test or benchmark:\n${targets}")
endif()
file(REMOVE_RECURSE ${BINARY})
