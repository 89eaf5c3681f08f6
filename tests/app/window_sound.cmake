# The real program in a window with its sound on OpenAL's null device: the bot plays its runs
# with every sound, and OpenAL reports no error. Without any device the game plays on silently,
# saying so once.
include(${CMAKE_CURRENT_LIST_DIR}/virtual_display.cmake)
function(run_window drivers log)
  set(ENV{ALSOFT_DRIVERS} ${drivers})
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${EXE} --bot 0.15 --seed 3 --frames 600
            --data-dir ${WORK}/data-${drivers}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cornerline in a window with ALSOFT_DRIVERS=${drivers} exited with ${result}\n${out}\n${err}")
  endif()
  set(${log} "${err}" PARENT_SCOPE)
endfunction()

run_window(null heard)
if(heard MATCHES "No sound|OpenAL error")
  message(FATAL_ERROR "on the null device the sound failed:\n${heard}")
endif()

# No driver of that name: no device at all.
run_window(none silent)
# Counted by its start: the line's own semicolon would split a CMake list of whole lines.
string(REGEX MATCHALL "No sound" lines "${silent}")
list(LENGTH lines count)
string(FIND "${silent}" "[warning] No sound: no audio device could be opened; the game plays on silently\n" at)
if(NOT count EQUAL 1 OR at EQUAL -1)
  message(FATAL_ERROR "expected the one line saying the game plays silently, got ${count}:\n${silent}")
endif()
