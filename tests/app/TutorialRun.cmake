# The first-run tutorial played headless by the bot on a fresh data folder,
# checked from the log.
#   -DGAME=exe -DWORK=dir -DSCRIPTS=dir -DMODE=female|restart
# female:  with --autoplay-skin female the bot taps the female skin and apply;
#          "IsMaleSkin" is stored 0, the script's four steps come in order,
#          the tutorial is won, and the first main level plays with its thief
#          showing the female skin; a restart (the bot now set to the male
#          skin, which it has no skin screen to choose with) goes straight to
#          Park1, whose thief still shows the female skin read back from the
#          store.
# restart: a first run quits in step 2 of the script; the next start (same
#          data folder) plays the tutorial again from the skin screen, and its
#          second apply of the same skin writes nothing to "IsMaleSkin".
file(REMOVE_RECURSE ${WORK})

# Runs the game with `script` and returns its log without colour tags, one line per list item.
# An optional third argument is the bot's skin (female unless given).
function(run_game script out_var)
  set(skin female)
  if(ARGC GREATER 2)
    set(skin ${ARGV2})
  endif()
  execute_process(
    COMMAND ${GAME} --headless --autoplay --autoplay-skin ${skin} --data-dir ${WORK}/data --script ${SCRIPTS}/${script}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(log "${out}${err}")
  file(APPEND ${WORK}/run.log "${log}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script}: exit status ${status}, expected 0 (log: ${WORK}/run.log)")
  endif()
  string(REGEX REPLACE "<[^>]*>" "" log "${log}")
  string(REPLACE ";" "," log "${log}")
  string(REPLACE "\n" ";" lines "${log}")
  set(${out_var} "${lines}" PARENT_SCOPE)
endfunction()

# Fails unless the lines matching `pattern` are exactly `expected` (in order).
function(expect_lines lines pattern what)
  set(found "")
  foreach(line IN LISTS lines)
    if(line MATCHES "${pattern}")
      string(STRIP "${line}" line)
      list(APPEND found "${line}")
    endif()
  endforeach()
  if(NOT found STREQUAL ARGN)
    message(FATAL_ERROR "${what}:\n  ${found}\nexpected\n  ${ARGN}\n(log: ${WORK}/run.log)")
  endif()
endfunction()

set(skin_taps "autoplay: tutorial: choose the female skin: tap Mechanics/TutorialMechanic/MechanicCanvas/FirstStartScreen/SkinFemale"
              "autoplay: tutorial: apply the female skin: tap Mechanics/TutorialMechanic/MechanicCanvas/FirstStartScreen/Apply")
set(all_steps "proccessStep 1" "proccessStep 2" "proccessStep 3" "proccessStep 4")

if(MODE STREQUAL "female")
  run_game(play_tutorial_into_park1.txt lines)
  expect_lines("${lines}" "autoplay: tutorial: (choose|apply)" "skin taps" ${skin_taps})
  expect_lines("${lines}" "IsMaleSkin save value" "skin stored" "IsMaleSkin save value False!")
  expect_lines("${lines}" "^ +proccessStep [0-9]" "the guard's steps" ${all_steps})
  expect_lines("${lines}" "autoplay: tutorial: tap the step button" "step button taps"
               "autoplay: tutorial: tap the step button: tap Mechanics/TutorialMechanic/MechanicCanvas/TapButton"
               "autoplay: tutorial: tap the step button: tap Mechanics/TutorialMechanic/MechanicCanvas/TapButton")
  expect_lines("${lines}" "GAME_CYCLE:: (end level|Load level)|SPAWN MAIN|the thief shows" "the way into Park1"
               "GAME_CYCLE:: Load level Tutorial1 (TutorialLevel)" "GAME_CYCLE:: end level win" "SPAWN MAIN MECHANIC"
               "GAME_CYCLE:: Load level Park1 (MainMechanicLevel)" "autoplay: the thief shows the female skin")
  run_game(play_park1_after_tutorial.txt restarted male)
  expect_lines("${restarted}" "SPAWN (TUTORIAL|MAIN) MECHANIC|IsMaleSkin save value|autoplay: the thief shows" "the restart"
               "SPAWN MAIN MECHANIC" "autoplay: the thief shows the female skin")
  message(STATUS "the female skin chosen, stored, shown in Park1, and shown again after a restart")
elseif(MODE STREQUAL "restart")
  run_game(quit_mid_tutorial.txt first)
  expect_lines("${first}" "^ +proccessStep [0-9]" "the first run's steps" "proccessStep 1" "proccessStep 2")
  expect_lines("${first}" "IsMaleSkin save value" "the first run's skin" "IsMaleSkin save value False!")
  run_game(play_tutorial_into_park1.txt second)
  expect_lines("${second}" "SPAWN (TUTORIAL|MAIN) MECHANIC|autoplay: tutorial: (choose|apply)" "the second run"
               "SPAWN TUTORIAL MECHANIC" ${skin_taps} "SPAWN MAIN MECHANIC")
  expect_lines("${second}" "^ +proccessStep [0-9]" "the second run's steps" ${all_steps})
  expect_lines("${second}" "IsMaleSkin save value" "the second run's skin (already stored)")
  expect_lines("${second}" "autoplay: the thief shows" "the second run's main thief" "autoplay: the thief shows the female skin")
  message(STATUS "quit in step 2, restarted at the skin screen, played to the end")
else()
  message(FATAL_ERROR "MODE must be female or restart, not \"${MODE}\"")
endif()
