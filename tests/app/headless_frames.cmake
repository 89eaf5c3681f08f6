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
