# The settings panel end to end, headless, over two runs of the game:
#   -DGAME=exe -DWORK=dir -DSCRIPT=settings_panel.txt [-DMONO=mono -DPEER=SettingsPeer.exe]
# 1. A fresh install runs the script: the panel is opened, music switched on,
#    haptics off, the panel closed. The settings file then holds music on and
#    haptics off, byte for byte as the game writes it, and the .NET peer (when
#    Mono is installed) reads the same.
# 2. The game is started again on that data folder with the bot playing: the
#    sound starts on, the game's moments fire their pulses ("tap ..." lines)
#    and the haptic plug-in records none of them.
# 3. The same bot run on a fresh data folder starts with the sound off and
#    records pulses, so (2) shows the settings and not a run without any.
file(REMOVE_RECURSE ${WORK})
set(data ${WORK}/data)

function(run_game name)
  execute_process(COMMAND ${GAME} --headless ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  file(WRITE ${WORK}/${name}.log "${out}${err}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${name}: exit status ${status}, expected 0 (log: ${WORK}/${name}.log)")
  endif()
  set(log "${out}${err}" PARENT_SCOPE)
endfunction()

# 1. The script switches the settings.
run_game(panel --reset-progress --data-dir ${data} --seconds 60 --script ${SCRIPT})
if(NOT log MATCHES "quit with status 0")
  message(FATAL_ERROR "panel: the script did not finish (log: ${WORK}/panel.log)")
endif()
file(READ ${data}/SettingData.dat bytes HEX)
# The stream ends with the two member values and the end record.
if(NOT bytes MATCHES "4f726c69782e47616d65446174612e4c6f616465722e53657474696e6744617461.*01000b$")
  message(FATAL_ERROR "the settings file does not hold music on and haptics off: ${bytes}")
endif()
if(MONO AND EXISTS "${PEER}")
  execute_process(COMMAND ${MONO} ${PEER} read ${data}/SettingData.dat RESULT_VARIABLE status OUTPUT_VARIABLE peer
                  ERROR_VARIABLE peer)
  string(STRIP "${peer}" peer)
  if(NOT status EQUAL 0 OR NOT peer STREQUAL "EnableAudio=True EnableTaptic=False")
    message(FATAL_ERROR "the .NET peer reads \"${peer}\" (status ${status}), expected \"EnableAudio=True EnableTaptic=False\"")
  endif()
else()
  message(STATUS "Mono or the settings peer is missing: the file was checked without the .NET peer")
endif()

# 2. A restart with those settings, the bot playing: the sound starts on.
file(REMOVE ${data}/haptics-calls.jsonl)
run_game(restart --autoplay --data-dir ${data} --seconds 30)
if(NOT log MATCHES "sound: audio on, as the settings file says")
  message(FATAL_ERROR "restart: the sound did not start on from the settings file (log: ${WORK}/restart.log)")
endif()
string(REGEX MATCHALL "tap (Light|Medium|Heavy|Success)" pulses "${log}")
if(NOT pulses)
  message(FATAL_ERROR "restart: no moment fired a pulse (log: ${WORK}/restart.log)")
endif()
if(EXISTS ${data}/haptics-calls.jsonl)
  file(READ ${data}/haptics-calls.jsonl recorded)
  if(NOT recorded STREQUAL "")
    message(FATAL_ERROR "restart: haptics are off but the plug-in recorded pulses:\n${recorded}")
  endif()
endif()

# 3. The same on a fresh install, haptics on.
run_game(control --autoplay --reset-progress --data-dir ${WORK}/control --seconds 30)
if(NOT log MATCHES "sound: audio off, as the settings file says")
  message(FATAL_ERROR "control: a fresh install did not start with the sound off (log: ${WORK}/control.log)")
endif()
if(NOT EXISTS ${WORK}/control/haptics-calls.jsonl)
  message(FATAL_ERROR "control: with haptics on the plug-in recorded no pulse (log: ${WORK}/control.log)")
endif()
file(READ ${WORK}/control/haptics-calls.jsonl recorded)
if(recorded STREQUAL "")
  message(FATAL_ERROR "control: with haptics on the plug-in recorded no pulse (log: ${WORK}/control.log)")
endif()
