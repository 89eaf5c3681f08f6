# One stored replay plays the same run natively and in the web build under node: the same run
# line, field for field, and the score and frames it recorded. The replay was recorded by
#   cornerline --headless --bot 0.2 --bot-ads watch --runs 5 --seed 3 --data-dir DIR
# (DIR/bestRun.json, a run with a revive); when the designer data changes, both builds refuse it
# as another game's, and it is recorded again that way.
# -DEXE=native program -DWEB_JS=the web build's cornerline.js -DNODE=node -DREPLAY=the replay -DWORK=folder
if(NOT EXISTS ${WEB_JS})
  if("$ENV{CI}")
    message(FATAL_ERROR "no web build at ${WEB_JS}: tools/build-web.sh makes it")
  endif()
  message(FATAL_ERROR "SKIPPED: no web build at ${WEB_JS} (tools/build-web.sh makes it)")
endif()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
get_filename_component(site ${WEB_JS} DIRECTORY)

function(play program name)
  execute_process(COMMAND ${program} --headless --replay ${REPLAY} --seed 1 WORKING_DIRECTORY ${site}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "the ${name} build exited with ${result} playing ${REPLAY}\n${out}\n${err}")
  endif()
  string(REGEX MATCH "{\"run\"[^\n]*" line "${out}")
  if(NOT line)
    message(FATAL_ERROR "the ${name} build printed no run line:\n${out}\n${err}")
  endif()
  set(line "${line}" PARENT_SCOPE)
endfunction()

play(${EXE} native)
set(native "${line}")
play("${NODE};--no-experimental-fetch;${WEB_JS}" web)
if(NOT line STREQUAL native)
  message(FATAL_ERROR "the replay played differently:\nnative: ${native}\nweb:    ${line}")
endif()
file(READ ${REPLAY} recorded)
foreach(field IN ITEMS score frames)
  string(JSON want GET "${recorded}" ${field})
  string(JSON got GET "${line}" ${field})
  if(NOT got EQUAL want)
    message(FATAL_ERROR "the replay's ${field} is ${got}, not the recorded ${want}:\n${line}")
  endif()
endforeach()
