# Project-wide helpers: warning flags, sanitizers, and the functions every
# module and test folder uses, so each folder's CMakeLists stays a few lines.

add_library(mh_options INTERFACE)
target_compile_options(mh_options INTERFACE -Wall -Wextra)
if(MH_WERROR)
  target_compile_options(mh_options INTERFACE -Werror)
endif()
if(MH_SANITIZE)
  target_compile_options(mh_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(mh_options INTERFACE -fsanitize=address,undefined)
endif()

find_package(Threads REQUIRED)

# mh_engine_module(NAME SOURCES... [DEPS targets...])
# Creates the static library engine_<NAME>. Dependencies point down only.
function(mh_engine_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(engine_${name} STATIC ${ARG_SOURCES})
  target_include_directories(engine_${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(engine_${name} PUBLIC mh_options ${ARG_DEPS})
endfunction()

# mh_test(NAME SOURCES... LIBS targets... [LABELS labels...])
# One GoogleTest executable, discovered test by test into CTest.
function(mh_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES LABELS "${ARG_LABELS}" ENVIRONMENT "MH_SOURCE_DIR=${PROJECT_SOURCE_DIR}")
endfunction()

# Adds every direct sub-folder of the current folder that has a CMakeLists.txt,
# so a new module or test folder needs no edit of its parent.
function(mh_add_subfolders)
  file(GLOB children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
