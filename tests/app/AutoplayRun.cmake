# The game played by the bot headless on a fresh data folder, checked from its
# log and from the publisher calls recorded in the data folder.
#   -DGAME=exe -DWORK=dir -DMODE=win|lose -DSECONDS=n [-DSCRIPT=file -DROUND=1]
# The tutorial comes first: the progress manager gets its reports (start and
#       completion at the level's start, a start and a completion for its
#       scripted stage, the completion of the win, each with level size 4).
# win:  the tutorial is won, then Park1 (the real first main level)
#       is won: the level number rises by one on each win, every win's reward
#       is credited once (each "collect N coins" tap is followed by one balance
#       save of N more, and no save comes without one), and the progress
#       manager gets Park1's reports in order: the level's start (a start and
#       a completion), a start and a completion for each of its two stages, and
#       the completion of the win; then the next level's start.
# lose: the bot is caught in Park1's first stage, retries, and the same level
#       is loaded again: the level number stays, no reward is credited for it,
#       and the progress manager gets the failure (FailStage, OverrideStage(0))
#       and then the same level's start again.
# ROUND (with the script play_one_round.txt, which quits as the second round
#       begins): besides all of the win checks, the levels are loaded in the
#       game's order, each main level of the three groups once (won at the
#       first try) with the bonus level after each group, no stage fails, and
#       every level's reward is credited. Coins a bonus level's right hits pay
#       ("bonus target ... pays N coins") are each saved once, before the next
#       payment, besides the level rewards.
file(REMOVE_RECURSE ${WORK})
if(MODE STREQUAL "lose")
  set(autoplay --autoplay=lose)
else()
  set(autoplay --autoplay)
endif()
set(script "")
if(DEFINED SCRIPT)
  set(script --script ${SCRIPT})
endif()
string(TIMESTAMP started_at "%s")
execute_process(
  COMMAND ${GAME} --headless ${autoplay} --seconds ${SECONDS} --data-dir ${WORK}/data ${script}
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(TIMESTAMP ended_at "%s")
math(EXPR wall "${ended_at} - ${started_at}")
set(log "${out}${err}")
file(WRITE ${WORK}/run.log "${log}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}, expected 0 (log: ${WORK}/run.log)")
endif()
string(REGEX REPLACE "<[^>]*>" "" log "${log}")
string(REPLACE ";" "," log "${log}")
string(REPLACE "\n" ";" lines "${log}")

set(money 0)
set(pending "")
set(payments 0)
set(wins 0)
set(park1_loads 0)
set(won_after_park1 0)
set(expected_level 2)
set(phase "tutorial")  # tutorial -> main
set(loads "")
set(bonus_pending "")  # coins of right hits in a bonus level, each saved once before the next
set(bonus_payments 0)
foreach(line IN LISTS lines)
  if(line MATCHES "autoplay: collect ([0-9]+) coins on the win screen")
    set(pending ${CMAKE_MATCH_1})
  elseif(line MATCHES "^bonus target .* pays ([0-9]+) coins")
    if(NOT bonus_pending STREQUAL "")
      message(FATAL_ERROR "a bonus payment before the last one was saved at \"${line}\" (log: ${WORK}/run.log)")
    endif()
    set(bonus_pending ${CMAKE_MATCH_1})
  elseif(line MATCHES "^PlayerMoneyCount save value ([0-9]+)!" AND NOT bonus_pending STREQUAL "")
    math(EXPR want "${money} + ${bonus_pending}")
    if(NOT CMAKE_MATCH_1 EQUAL want)
      message(FATAL_ERROR "balance ${CMAKE_MATCH_1} after a bonus payment of ${bonus_pending} on ${money}, expected ${want} (log: ${WORK}/run.log)")
    endif()
    set(money ${CMAKE_MATCH_1})
    set(bonus_pending "")
    math(EXPR bonus_payments "${bonus_payments} + 1")
  elseif(line MATCHES "^PlayerMoneyCount save value ([0-9]+)!")
    if(pending STREQUAL "")
      message(FATAL_ERROR "coins credited without a collect tap (twice for one level?) at \"${line}\" (log: ${WORK}/run.log)")
    endif()
    math(EXPR want "${money} + ${pending}")
    if(NOT CMAKE_MATCH_1 EQUAL want)
      message(FATAL_ERROR "balance ${CMAKE_MATCH_1} after collecting ${pending} on ${money}, expected ${want} (log: ${WORK}/run.log)")
    endif()
    set(money ${CMAKE_MATCH_1})
    set(pending "")
    math(EXPR payments "${payments} + 1")
  elseif(line MATCHES "^LevelNumber save value ([0-9]+)!")
    if(NOT CMAKE_MATCH_1 EQUAL expected_level)
      message(FATAL_ERROR "level number ${CMAKE_MATCH_1}, expected ${expected_level} (log: ${WORK}/run.log)")
    endif()
    math(EXPR expected_level "${expected_level} + 1")
    math(EXPR wins "${wins} + 1")
    if(park1_loads GREATER 0)
      set(won_after_park1 1)
    endif()
  endif()
  if(line MATCHES "GAME_CYCLE:: Load level ([A-Za-z0-9]+) ")
    list(APPEND loads ${CMAKE_MATCH_1})
  endif()
  if(line MATCHES "SPAWN MAIN MECHANIC" AND phase STREQUAL "tutorial")
    set(phase "main")
  elseif(line MATCHES "GAME_CYCLE:: Load level Park1 ")
    if(NOT phase STREQUAL "main")
      message(FATAL_ERROR "Park1 loaded before the tutorial was won (log: ${WORK}/run.log)")
    endif()
    math(EXPR park1_loads "${park1_loads} + 1")
  endif()
endforeach()

# The publisher calls from the tutorial's start on ("Name(a,b)").
file(STRINGS ${WORK}/data/publisher-calls.jsonl records)
set(calls "")
set(started 0)
foreach(record IN LISTS records)
  string(JSON call GET "${record}" call)
  string(JSON args GET "${record}" args)
  string(REGEX REPLACE "[][ ]" "" args "${args}")
  if(call STREQUAL "StartStage")
    set(started 1)
  endif()
  if(started)
    list(APPEND calls "${call}(${args})")
  endif()
endforeach()

set(tutorial "StartStage(-1)" "CompleteStage(4,-1,-1)" "StartStage(-1)" "CompleteStage(4,-1,-1)" "CompleteStage(4,-1,-1)")
# Park1 has two stages: each completion reports a level size of 2 + 3.
set(level_start ${tutorial} "StartStage(-1)" "CompleteStage(5,-1,-1)")
set(stage_won "StartStage(-1)" "CompleteStage(5,-1,-1)")
if(MODE STREQUAL "lose")
  set(expected ${level_start} "StartStage(-1)" "FailStage(-1,-1)" "OverrideStage(0)" "StartStage(-1)")
else()
  set(expected ${level_start} ${stage_won} ${stage_won} "CompleteStage(5,-1,-1)" "StartStage(-1)")
endif()
list(LENGTH expected n)
list(LENGTH calls have)
if(have LESS n)
  set(head ${calls})
else()
  list(SUBLIST calls 0 ${n} head)
endif()
if(NOT head STREQUAL expected)
  message(FATAL_ERROR "publisher calls from the tutorial's start:\n  ${calls}\nexpected them to begin with\n  ${expected}\n(log: ${WORK}/run.log)")
endif()

if(NOT phase STREQUAL "main" OR park1_loads EQUAL 0)
  message(FATAL_ERROR "the run never reached Park1 (log: ${WORK}/run.log)")
endif()
math(EXPR unpaid "${wins} - ${payments}")
if(MODE STREQUAL "lose")
  # Only the tutorial is won; Park1 is lost and loaded again.
  if(NOT wins EQUAL 1 OR NOT payments EQUAL 1 OR NOT money EQUAL 100)
    message(FATAL_ERROR "${wins} wins, ${payments} payments, balance ${money}; expected the tutorial's alone (log: ${WORK}/run.log)")
  endif()
  if(park1_loads LESS 2)
    message(FATAL_ERROR "Park1 was not loaded again after the loss (log: ${WORK}/run.log)")
  endif()
  if(NOT log MATCHES "SHOW LOSE SCREEN")
    message(FATAL_ERROR "no lose screen (log: ${WORK}/run.log)")
  endif()
  message(STATUS "Park1 lost and loaded ${park1_loads} times, balance ${money}")
else()
  if(NOT won_after_park1)
    message(FATAL_ERROR "Park1 was not won in ${SECONDS} s (log: ${WORK}/run.log)")
  endif()
  # The tutorial's and Park1's rewards are credited (the next level has
  # started, so Park1's was collected); the run may stop before a later win's
  # reward is collected.
  if(payments LESS 2 OR money LESS 200 OR unpaid LESS 0 OR unpaid GREATER 1)
    message(FATAL_ERROR "${wins} wins, ${payments} payments, balance ${money} (log: ${WORK}/run.log)")
  endif()
  if(ROUND)
    set(order Tutorial1 Park1 Park2 Park3 Park4 Street1 Warehouse1 Warehouse2 Warehouse3 Warehouse4 Street2
              Museum1 Museum2 Museum3 Museum4 Street3 Park1)
    if(NOT loads STREQUAL order)
      message(FATAL_ERROR "levels loaded:\n  ${loads}\nexpected one round, each level once:\n  ${order}\n(log: ${WORK}/run.log)")
    endif()
    if(calls MATCHES "FailStage")
      message(FATAL_ERROR "a stage failed in the round:\n  ${calls}\n(log: ${WORK}/run.log)")
    endif()
    # Every level of the round is paid for before the next one loads.
    list(LENGTH order levels)
    math(EXPR round_wins "${levels} - 1")
    if(NOT payments EQUAL round_wins OR NOT unpaid EQUAL 0)
      message(FATAL_ERROR "${wins} wins, ${payments} payments over ${round_wins} levels (log: ${WORK}/run.log)")
    endif()
  endif()
  message(STATUS "${wins} levels won, ${payments} rewards credited, balance ${money}, ${wall} s of wall time")
endif()
