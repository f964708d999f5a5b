# A short headless run with --stats: the bot plays 30 s of game time from a
# fresh data folder, and the summary has every key with a sane value,
# the frame phases in the order a frame runs them, and the log's
# "first frame after N ms", which a run without --stats logs too.
#   -DGAME=exe -DWORK=dir
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(stats ${WORK}/stats.json)
set(frames 1800)
execute_process(COMMAND ${GAME} --headless --autoplay --reset-progress --data-dir ${WORK}/data --frames ${frames}
                        --stats ${stats}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
set(log "${out}${err}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "exit status ${status}\n${log}")
endif()
if(NOT log MATCHES "first frame after [0-9]+ ms")
  message(FATAL_ERROR "no \"first frame after N ms\" in the log\n${log}")
endif()
# The line comes without --stats too.
execute_process(COMMAND ${GAME} --headless --reset-progress --data-dir ${WORK}/plain --frames 2
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0 OR NOT "${out}${err}" MATCHES "first frame after [0-9]+ ms")
  message(FATAL_ERROR "a run without --stats (status ${status}) has no \"first frame after N ms\"\n${out}${err}")
endif()
file(READ ${stats} json)

function(expect_number key low high)
  string(JSON value ERROR_VARIABLE missing GET "${json}" ${key})
  if(missing)
    message(FATAL_ERROR "${key}: ${missing}\n${json}")
  endif()
  if(NOT value MATCHES "^[0-9.eE+-]+$" OR value LESS ${low} OR value GREATER ${high})
    message(FATAL_ERROR "${key} is ${value}, expected ${low} to ${high}\n${json}")
  endif()
  set(${key} ${value} PARENT_SCOPE)
endfunction()

expect_number(frames ${frames} ${frames})
expect_number(game_seconds 29.9 30.1)            # 1800 frames of 1/60 s
expect_number(wall_seconds 0.001 29.9)           # headless runs faster than real time
expect_number(first_frame_ms 0.001 30000)
expect_number(peak_rss_mb 1 4096)
expect_number(level_loads 1 1000)                # at least the first level the start-up scene spawns
expect_number(slowest_level_load_ms 0.001 10000)
string(JSON slowest_level GET "${json}" slowest_level)
if(slowest_level STREQUAL "")
  message(FATAL_ERROR "slowest_level is empty\n${json}")
endif()

set(expected_phases first_frame_hooks physics input frame_hooks routines navigation_animation_layout late render
    end_of_frame_routines destructions)
string(JSON count LENGTH "${json}" phases)
list(LENGTH expected_phases expected_count)
if(NOT count EQUAL expected_count)
  message(FATAL_ERROR "${count} phases, expected ${expected_count}\n${json}")
endif()
foreach(i RANGE 0 ${count})
  if(i EQUAL count)
    break()
  endif()
  list(GET expected_phases ${i} want)
  string(JSON name GET "${json}" phases ${i} name)
  if(NOT name STREQUAL want)
    message(FATAL_ERROR "phase ${i} is \"${name}\", expected \"${want}\"\n${json}")
  endif()
  string(JSON mean GET "${json}" phases ${i} mean_ms)
  string(JSON p99 GET "${json}" phases ${i} p99_ms)
  string(JSON max GET "${json}" phases ${i} max_ms)
  if(mean LESS 0 OR p99 LESS 0 OR p99 GREATER max OR mean GREATER max)
    message(FATAL_ERROR "phase ${name}: mean ${mean}, p99 ${p99}, max ${max} are not in order\n${json}")
  endif()
endforeach()
string(JSON physics_mean GET "${json}" phases 1 mean_ms)
# On average the whole frame takes at least as long as its physics phase.
string(JSON frame_mean GET "${json}" frame mean_ms)
string(JSON frame_max GET "${json}" frame max_ms)
if(NOT frame_mean GREATER 0 OR frame_mean GREATER frame_max OR frame_mean LESS physics_mean)
  message(FATAL_ERROR "the frame's mean ${frame_mean} ms is not between its physics phase's and its maximum\n${json}")
endif()
# Every frame steps the physics world: its phase cannot read as free.
if(NOT physics_mean GREATER 0)
  message(FATAL_ERROR "the physics phase took no time at all over ${frames} frames\n${json}")
endif()
