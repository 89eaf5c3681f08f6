# The real program runs frames of the game scene headless and exits cleanly.
file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${EXE} --headless --frames 120 --seed 1 --data-dir ${WORK}/data
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cornerline exited with ${result}\n${out}\n${err}")
endif()
if(NOT IS_DIRECTORY ${WORK}/data)
  message(FATAL_ERROR "the data folder was not created")
endif()

execute_process(COMMAND ${EXE} --headless --frames many RESULT_VARIABLE result ERROR_VARIABLE err)
if(NOT result EQUAL 2 OR NOT err MATCHES "--frames needs a whole number")
  message(FATAL_ERROR "a bad --frames value should exit 2 with a message, got ${result}: ${err}")
endif()

execute_process(COMMAND ${EXE} --help RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "^usage: cornerline" OR NOT out MATCHES "\n  --seed S +seed of" OR NOT err STREQUAL "")
  message(FATAL_ERROR "--help should print the usage on standard output and exit 0, got ${result}: ${out}${err}")
endif()
