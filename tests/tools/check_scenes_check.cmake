# The scene checker on small made-up assets folders: an empty build list and controllers with
# broken JSON, an unknown parameter, a transition to an unknown state and an unknown clip each fail
# with a message naming the file and the problem.
set(root "${WORK}/check-scenes")
file(REMOVE_RECURSE "${root}")

function(check name expected)
  execute_process(COMMAND "${CHECK_SCENES}" --assets "${root}/${name}" OUTPUT_VARIABLE out ERROR_VARIABLE err
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 1)
    message(FATAL_ERROR "${name}: check_scenes exited with ${rc}, not 1:\n${out}${err}")
  endif()
  string(FIND "${out}" "${expected}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${name}: expected \"${expected}\" in:\n${out}${err}")
  endif()
endfunction()

file(WRITE "${root}/empty/build.json" "{\"scenes\": []}")
check(empty "error: the build list names no scene")

set(layer "{\"name\": \"Base\", \"default\": \"Idle\", \"states\": [{\"name\": \"Idle\"}, {\"name\": \"Run\"}]")
foreach(case json parameter state clip)
  file(WRITE "${root}/${case}/build.json" "{\"scenes\": [\"Scenes/A.scene\"]}")
  file(WRITE "${root}/${case}/Scenes/A.scene" "{\"objects\": [{\"name\": \"A\"}]}")
endforeach()
file(WRITE "${root}/json/Animation/Bad.controller.json" "{\"layers\": [")
file(WRITE "${root}/parameter/Animation/Bad.controller.json"
     "{\"layers\": [${layer}, \"transitions\": [{\"from\": \"Idle\", \"to\": \"Run\", \"conditions\": [{\"parameter\": \"Speed\", \"mode\": \"true\"}]}]}]}")
file(WRITE "${root}/state/Animation/Bad.controller.json"
     "{\"layers\": [${layer}, \"transitions\": [{\"from\": \"Idle\", \"to\": \"Fly\"}]}]}")
file(WRITE "${root}/clip/Animation/Bad.controller.json"
     "{\"layers\": [{\"name\": \"Base\", \"default\": \"Idle\", \"states\": [{\"name\": \"Idle\", \"clip\": \"NoSuchClip\"}]}]}")
check(json "FAIL Animation/Bad.controller.json")
check(parameter "unknown parameter 'Speed'")
check(state "Fly")
check(clip "NoSuchClip")
