# The real program given a shared run's code that cannot be played: one line saying what is wrong,
# and an exit status that is not 0, before anything else is done.
file(REMOVE_RECURSE ${WORK})
# A sound code of a run of three taps, and what damage makes of it.
set(code ATkwAAAAAAAAAAAAAAAAA9gEAzweHgBd52oI)
string(REPLACE "ATkwAAAAAAAAAAAAAAAAA9" "ATkwAAAAAAAAAAAAAAAAB9" edited ${code})
string(SUBSTRING ${code} 0 32 truncated)
set(cases
  "edited|${edited}|Replay code is damaged (checksum does not match)"
  "truncated|${truncated}|Replay code is damaged (checksum does not match)"
  "standard base64|ATkw+AAA|Replay code is damaged (character 5 is '+', which no code has)"
  "too short|ATkw|Replay code is damaged (it is too short to be a code)")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 name)
  list(GET parts 1 given)
  list(GET parts 2 wanted)
  execute_process(COMMAND ${EXE} --headless --frames 60 --replay-code ${given} --data-dir ${WORK}/data
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(result EQUAL 0 OR NOT err STREQUAL "cornerline: ${wanted}\n" OR NOT out STREQUAL "")
    message(FATAL_ERROR "a ${name} code should exit with one line \"${wanted}\", got ${result}:\n${out}${err}")
  endif()
endforeach()
if(EXISTS ${WORK}/data)
  message(FATAL_ERROR "a code that cannot be played should stop the game before it opens the data folder")
endif()
