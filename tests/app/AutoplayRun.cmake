# The game played by the bot headless for 60 s of game time on a fresh data
# folder: the tutorial placeholder is won, main levels are won one after the
# other (the level number rising by one each time), the bonus placeholder is
# passed and the game returns to the main mechanic, and every win's reward is
# credited once: each "collect N coins" tap is followed by one balance save of
# N more, and no save comes without one.  -DGAME=exe -DWORK=dir
file(REMOVE_RECURSE ${WORK})
execute_process(
  COMMAND ${GAME} --headless --autoplay --seconds 60 --data-dir ${WORK}/data
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(log "${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}, expected 0:\n${log}")
endif()
string(REGEX REPLACE "<[^>]*>" "" log "${log}")
string(REPLACE ";" "," log "${log}")
string(REPLACE "\n" ";" lines "${log}")

set(money 0)
set(pending "")
set(payments 0)
set(wins 0)
set(expected_level 2)
set(phase "tutorial")  # tutorial -> main -> bonus -> main again
foreach(line IN LISTS lines)
  if(line MATCHES "autoplay: collect ([0-9]+) coins on the win screen")
    set(pending ${CMAKE_MATCH_1})
  elseif(line MATCHES "^PlayerMoneyCount save value ([0-9]+)!")
    if(pending STREQUAL "")
      message(FATAL_ERROR "coins credited without a collect tap (twice for one level?) at \"${line}\":\n${log}")
    endif()
    math(EXPR want "${money} + ${pending}")
    if(NOT CMAKE_MATCH_1 EQUAL want)
      message(FATAL_ERROR "balance ${CMAKE_MATCH_1} after collecting ${pending} on ${money}, expected ${want}:\n${log}")
    endif()
    set(money ${CMAKE_MATCH_1})
    set(pending "")
    math(EXPR payments "${payments} + 1")
  elseif(line MATCHES "^LevelNumber save value ([0-9]+)!")
    if(NOT CMAKE_MATCH_1 EQUAL expected_level)
      message(FATAL_ERROR "level number ${CMAKE_MATCH_1}, expected ${expected_level}:\n${log}")
    endif()
    math(EXPR expected_level "${expected_level} + 1")
    math(EXPR wins "${wins} + 1")
  elseif(line MATCHES "SPAWN MAIN MECHANIC")
    if(phase STREQUAL "tutorial")
      set(phase "main")
    elseif(phase STREQUAL "bonus")
      set(phase "main again")
    endif()
  elseif(line MATCHES "SPAWN BONUS MECHANIC" AND phase STREQUAL "main")
    set(phase "bonus")
  endif()
endforeach()

if(NOT phase STREQUAL "main again")
  message(FATAL_ERROR "the run got only as far as \"${phase}\" (tutorial, main, bonus, main again):\n${log}")
endif()
# The tutorial, the four Park levels, the bonus level and at least one more.
if(wins LESS 7)
  message(FATAL_ERROR "${wins} levels won in 60 s, expected 7 or more:\n${log}")
endif()
# The run may stop before the last win's reward is collected.
math(EXPR unpaid "${wins} - ${payments}")
if(unpaid LESS 0 OR unpaid GREATER 1)
  message(FATAL_ERROR "${wins} wins and ${payments} payments:\n${log}")
endif()
message(STATUS "${wins} levels won, ${payments} rewards credited, balance ${money}")
