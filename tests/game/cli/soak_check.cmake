# A short soak: level attempts played through the real flow with random input, on a fresh data
# folder. Fails on a crash, a hang (an attempt without outcome), or any error in the log.
set(data "${WORK}/soak-data")
file(REMOVE_RECURSE "${data}")
execute_process(COMMAND "${SOCCER}" --headless --soak ${ATTEMPTS} --seed ${SEED} --fail-on-error --data-dir "${data}"
                OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE rc)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the soak exited with ${rc}")
endif()
if(NOT out MATCHES "soak: ${ATTEMPTS} attempts, [0-9]+ wins, [0-9]+ losses, [0-9]+ frames, 0 errors")
  message(FATAL_ERROR "the soak did not play ${ATTEMPTS} attempts without errors")
endif()
