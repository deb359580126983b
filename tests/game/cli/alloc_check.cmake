# Runs the game with the allocation probe preloaded through the menu, the shop, a level's intro,
# run-up, slowed shot, outro and end screen (steady_frames.input), and checks that every steady
# frame of each of these states makes no heap allocation. The state of a frame is the screen state
# the game named, as the report writes it. A frame is steady when no log entry, no change of state
# and no scripted input came near it (see is_steady): the frames where something starts (a scene
# loads, a state begins, a tap lands) may allocate, the frames that only go on may not.
#   Headless: no allocation of the process at all.
#   Windowed (-DWINDOWED=ON, a 640x360 window): none by the game's own code. The GL driver and the
#   window system allocate in every frame; their median per state is printed for information.
#   -DSOCCER=<exe> -DPROBE=<liballoc_probe.so> -DINPUT=<script> -DWORK=<dir> [-DWINDOWED=ON]
#   [-DGAME_LIBRARIES=libA.so:libB.so] (shared libraries that do the game's own work, see the probe)
set(kSettle 15)
set(kEnoughFrames 20)
set(kStates "menu" "shop" "intro" "play" "shot" "outro" "end screen")
set(kFrames 2000)
set(data "${WORK}/alloc-data")
set(report "${WORK}/alloc-report.txt")
set(mode --headless)
if(WINDOWED)
  set(data "${WORK}/alloc-data-windowed")
  set(report "${WORK}/alloc-report-windowed.txt")
  # A fixed frame time, so that the taps play the same game as headless.
  set(mode --width 640 --height 360 --no-vsync --fixed-step)
endif()
file(REMOVE_RECURSE "${data}")
file(REMOVE "${report}")

execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_PRELOAD=${PROBE} ALLOC_PROBE_GAME_LIBRARIES=${GAME_LIBRARIES}
                        "${SOCCER}" ${mode} --frames ${kFrames} --data-dir "${data}" --input "${INPUT}"
                        --alloc-report "${report}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(WINDOWED AND rc EQUAL 3)
  message("no display here, the windowed check is skipped: ${err}")
  return()  # reported as skipped by the test's SKIP_REGULAR_EXPRESSION
endif()
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "soccer exited with ${rc}:\n${out}${err}")
endif()

# The frames of the script's input.
set(input_frames)
file(STRINGS "${INPUT}" script REGEX "^[0-9]+ ")
foreach(line IN LISTS script)
  string(REGEX MATCH "^[0-9]+" f "${line}")
  list(APPEND input_frames ${f})
endforeach()

# First pass: the frames where something happened: the run's first frame, a scripted input, a log
# entry, a change of screen state.
set(events 1 ${input_frames})
file(STRINGS "${report}" lines)
set(frame 0)
set(state "")
foreach(line IN LISTS lines)
  if(line MATCHES "^frame ([0-9]+) [0-9]+ [0-9]+ [0-9]+ (.+)$")
    set(frame ${CMAKE_MATCH_1})
    if(NOT CMAKE_MATCH_2 STREQUAL state)
      set(state "${CMAKE_MATCH_2}")
      list(APPEND events ${frame})
    endif()
  elseif(line MATCHES "^log ")
    math(EXPR at "${frame} + 1")
    list(APPEND events ${at})
  endif()
endforeach()
list(REMOVE_DUPLICATES events)

# A frame is steady when no event came in the kSettle frames before it or the kLead frames after
# it (a state that begins in a frame logs it in the next frame's first hook).
set(kLead 2)
function(is_steady frame out)
  foreach(e IN LISTS events)
    math(EXPR d "${frame} - ${e}")
    if((d GREATER_EQUAL 0 AND d LESS kSettle) OR (d LESS 0 AND d GREATER_EQUAL -${kLead}))
      set(${out} FALSE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} TRUE PARENT_SCOPE)
endfunction()

function(median values out)
  list(SORT values COMPARE NATURAL)
  list(LENGTH values n)
  math(EXPR middle "${n} / 2")
  list(GET values ${middle} m)
  set(${out} ${m} PARENT_SCOPE)
endfunction()

# Second pass: each steady frame of a checked state, by the state the report names.
set(failures "")
foreach(line IN LISTS lines)
  if(NOT line MATCHES "^frame ([0-9]+) ([0-9]+) ([0-9]+) ([0-9]+) (.+)$")
    continue()
  endif()
  set(frame ${CMAKE_MATCH_1})
  set(process ${CMAKE_MATCH_2})
  set(game ${CMAKE_MATCH_4})
  set(state "${CMAKE_MATCH_5}")
  list(FIND kStates "${state}" wanted)
  if(wanted EQUAL -1 OR frame EQUAL kFrames)  # the last frame ends the run
    continue()
  endif()
  is_steady(${frame} steady)
  if(NOT steady)
    continue()
  endif()
  string(MAKE_C_IDENTIFIER "${state}" key)
  list(APPEND steady_${key} ${frame})
  if(WINDOWED)
    math(EXPR library "${process} - ${game}")
    list(APPEND library_${key} ${library})
    list(APPEND process_${key} ${process})
    if(NOT game EQUAL 0)
      string(APPEND failures "  frame ${frame} (${state}): ${game} allocation(s) by the game's code\n")
    endif()
  elseif(NOT process EQUAL 0)
    string(APPEND failures "  frame ${frame} (${state}): ${process} allocation(s)\n")
  endif()
endforeach()

set(summary "")
foreach(wanted IN LISTS kStates)
  string(MAKE_C_IDENTIFIER "${wanted}" key)
  list(LENGTH steady_${key} count)
  if(count LESS kEnoughFrames)
    string(APPEND failures "  the run had too few steady frames of the ${wanted} (${count}): did the script still reach it?\n")
    continue()
  endif()
  if(WINDOWED)
    median("${library_${key}}" library)
    median("${process_${key}}" process)
    string(APPEND summary "  ${wanted}: ${count} steady frames, game 0, library ${library}, process ${process} (medians per frame)\n")
  else()
    string(APPEND summary "  ${wanted}: ${count} steady frames, 0 allocations\n")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "steady frames that allocate (report: ${report}):\n${failures}")
endif()
if(WINDOWED)
  message("steady windowed frames with no allocation by the game's code:\n${summary}")
else()
  message("steady frames with no allocation:\n${summary}")
endif()
