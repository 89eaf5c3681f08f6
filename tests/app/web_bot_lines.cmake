# The same seed plays the same game in the browser's build as on the desktop: the bot's run lines
# and the files it saves are the same, byte for byte, natively and in WebAssembly under node, and
# a second session that goes on from those saves goes on the same way in both.
# -DEXE=native program -DWEB_JS=the web build's cornerline.js -DNODE=node -DWORK=folder
if(NOT EXISTS ${WEB_JS})
  if("$ENV{CI}")
    message(FATAL_ERROR "no web build at ${WEB_JS}: tools/build-web.sh makes it")
  endif()
  message(FATAL_ERROR "SKIPPED: no web build at ${WEB_JS} (tools/build-web.sh makes it)")
endif()
file(REMOVE_RECURSE ${WORK})
# The web program fetches its data package from the folder it is run in.
get_filename_component(site ${WEB_JS} DIRECTORY)

# Without the summary line, whose figures are the machine's own. Flags after the seed go to both.
function(play program name sigma runs seed)
  execute_process(COMMAND ${program} --headless --bot ${sigma} --runs ${runs} --seed ${seed} ${ARGN}
                          --data-dir ${WORK}/${name}
                  WORKING_DIRECTORY ${site} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${program} exited with ${result} for --bot ${sigma} --seed ${seed}\n${out}\n${err}")
  endif()
  string(REGEX REPLACE "{\"summary\"[^\n]*\n" "" lines "${out}")
  if(NOT lines MATCHES "\"run\":${runs},")
    message(FATAL_ERROR "${program} played no ${runs} runs for --bot ${sigma} --seed ${seed}:\n${out}\n${err}")
  endif()
  set(lines "${lines}" PARENT_SCOPE)
endfunction()

# Perfect play to the run's time limit (long runs, the road at its widest), middling play, poor play,
# and a few runs on a day's road, which is laid from the day's seed (the same number in both builds
# only if both reckon it alike).
foreach(game IN ITEMS "0.1;3;3" "0.25;20;1" "0.4;20;3" "0.25;5;4;--bot-daily;--date;2026-12-24")
  list(GET game 0 sigma)
  list(GET game 1 runs)
  list(GET game 2 seed)
  set(flags)
  list(LENGTH game length)
  if(length GREATER 3)
    list(SUBLIST game 3 -1 flags)
  endif()
  set(name bot-${sigma}-${seed})
  # The second session starts from the first one's saves.
  foreach(session IN ITEMS first second)
    play(${EXE} native-${name} ${sigma} ${runs} ${seed} ${flags})
    set(native "${lines}")
    play("${NODE};--no-experimental-fetch;${WEB_JS}" web-${name} ${sigma} ${runs} ${seed} ${flags})
    if(NOT lines STREQUAL native)
      message(FATAL_ERROR "the ${session} session of --bot ${sigma} --seed ${seed} differs:\nnative:\n${native}\nweb:\n${lines}")
    endif()
    foreach(file IN ITEMS settings.json questSave.json daily.json bestRun.json)
      # Short sessions of long runs may end before the quests are saved, and only the day's runs keep
      # a day's best: then in neither build.
      if(NOT EXISTS ${WORK}/native-${name}/${file} AND NOT EXISTS ${WORK}/web-${name}/${file})
        continue()
      endif()
      execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/native-${name}/${file} ${WORK}/web-${name}/${file}
                      RESULT_VARIABLE differ)
      if(differ)
        file(READ ${WORK}/native-${name}/${file} nativeFile)
        file(READ ${WORK}/web-${name}/${file} webFile)
        message(FATAL_ERROR "${file} after the ${session} session of --bot ${sigma} --seed ${seed} differs:\n"
                            "native:\n${nativeFile}\nweb:\n${webFile}")
      endif()
    endforeach()
  endforeach()
endforeach()
