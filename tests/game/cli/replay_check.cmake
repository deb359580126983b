# Recording and replay: a run's input is written with --record, played back with --input on a fresh
# data folder with the same seed and frame time, and both runs print the same debug log and the
# same world hash. The recorded run is a short soak, so its input is random and varied.
function(play name)
  file(REMOVE_RECURSE "${WORK}/replay-${name}")
  execute_process(COMMAND "${SOCCER}" --headless --log --world-hash --seed 11 --data-dir "${WORK}/replay-${name}" ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "soccer ${ARGN} exited with ${rc}:\n${out}${err}")
  endif()
  string(REPLACE "${WORK}/replay-${name}" "<data>" out "${out}")
  # The run's header line tells the wall-clock time of the start: not part of the run.
  string(REGEX REPLACE "=== [^\n]*\n" "" out "${out}")
  set(out "${out}" PARENT_SCOPE)
endfunction()

set(script "${WORK}/replay.input")
play(recorded --soak 3 --record "${script}")
if(NOT out MATCHES "soak: 3 attempts, [0-9]+ wins, [0-9]+ losses, ([0-9]+) frames")
  message(FATAL_ERROR "the recorded soak did not finish:\n${out}")
endif()
set(frames ${CMAKE_MATCH_1})
string(REGEX REPLACE "soak: [^\n]*\n" "" recorded "${out}")
play(replayed --input "${script}" --frames ${frames})
if(NOT recorded STREQUAL out)
  file(WRITE "${WORK}/replay-recorded.txt" "${recorded}")
  file(WRITE "${WORK}/replay-replayed.txt" "${out}")
  message(FATAL_ERROR "the replay differs from the recorded run: compare ${WORK}/replay-recorded.txt and "
                      "${WORK}/replay-replayed.txt")
endif()
if(NOT out MATCHES "world hash: [0-9a-f]+")
  message(FATAL_ERROR "no world hash printed:\n${out}")
endif()
