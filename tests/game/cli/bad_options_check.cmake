# Every option checks its value: a bad one exits with status 2 and a message naming the option and
# the value; --fail-on-error turns logged errors into status 3.
set(data "${WORK}/bad-options-data")
file(REMOVE_RECURSE "${data}")

# refused(<expected text> args...): the run exits with 2 and its error output holds the text.
function(refused expected)
  execute_process(COMMAND "${SOCCER}" --headless --data-dir "${data}" ${ARGN}
                  OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
  if(NOT rc EQUAL 2)
    message(FATAL_ERROR "soccer ${ARGN}: expected exit status 2, got ${rc}:\n${out}${err}")
  endif()
  string(FIND "${err}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "soccer ${ARGN}: expected \"${expected}\" in:\n${err}")
  endif()
endfunction()

refused("--frames '-1'" --frames -1)
refused("--frames '12abc'" --frames 12abc)
refused("--frames '99999999999'" --frames 99999999999)
refused("--seed '-1'" --seed -1)
refused("--seed '12abc'" --seed 12abc)
refused("--seed '99999999999999999999'" --seed 99999999999999999999)
refused("--frame-time 'nan'" --frames 1 --frame-time nan)
refused("--frame-time '0'" --frames 1 --frame-time 0)
refused("--frame-time 'inf'" --frames 1 --frame-time inf)
refused("--seconds 'nan'" --seconds nan)
refused("--seconds '-2'" --seconds -2)
refused("--width '0'" --frames 1 --width 0)
refused("--stage '0'" --frames 1 --stage 0)
refused("--stage 999" --frames 1 --stage 999)
refused("--level 4" --frames 1 --stage 1 --level 4)
refused("--set volume=3: unknown setting 'volume'" --frames 1 --set volume=3)
refused("unknown option '--fast'" --fast)

# --level-file: a file that is not a level is named, with what it lacks.
set(levels "${WORK}/bad-level-files")
file(REMOVE_RECURSE "${levels}")
file(WRITE "${levels}/broken.scene" "{\"objects\": [")
file(WRITE "${levels}/empty.scene" "{\"objects\": [{\"name\": \"Nothing\"}]}")
refused("${levels}/missing.scene: file not found" --level-file "${levels}/missing.scene")
refused("${levels}/broken.scene: not valid JSON" --level-file "${levels}/broken.scene")
refused("${levels}/empty.scene: not a level: no level anchors (a LevelIsland), no ball spawn (a \
SoccerBallMegaSpawnDirector), no footballer (a PlayerMegaSpawnDirector), no goal (a NetGoalCollider)"
        --level-file "${levels}/empty.scene")
refused("--level-file plays one level" --level-file "${levels}/empty.scene" --stage 2)
refused("${levels}/empty.scene: not a level" --validate-levels --level-file "${levels}/empty.scene")
file(REMOVE_RECURSE "${levels}")

# --fail-on-error: a broken record is logged as an error at start-up.
set(record "${data}/GameData/Data/PlayerPrefsData/PlayerPrefsData.json")
execute_process(COMMAND "${SOCCER}" --headless --frames 5 --data-dir "${data}" RESULT_VARIABLE rc)
file(WRITE "${record}" "{\"currency\": ")
execute_process(COMMAND "${SOCCER}" --headless --frames 5 --data-dir "${data}" --fail-on-error
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
if(NOT rc EQUAL 3)
  message(FATAL_ERROR "--fail-on-error after a logged error: expected status 3, got ${rc}:\n${out}${err}")
endif()
string(FIND "${err}" "error(s) were logged" at)
if(at EQUAL -1)
  message(FATAL_ERROR "--fail-on-error: expected the count of errors in:\n${err}")
endif()
execute_process(COMMAND "${SOCCER}" --headless --frames 5 --data-dir "${data}" --fail-on-error
                RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "--fail-on-error with no error logged: expected status 0, got ${rc}")
endif()

# A run stopped at start-up by a bad start position still begins its log with the run's header.
execute_process(COMMAND "${SOCCER}" --headless --log --data-dir "${data}" --stage 999
                OUTPUT_VARIABLE out ERROR_QUIET)
if(NOT out MATCHES "^=== soccer [^\n]* \\| GL: none \\(the game did not start\\)\n")
  message(FATAL_ERROR "the log of a run refused at start-up does not start with its header:\n${out}")
endif()
file(REMOVE_RECURSE "${data}")
