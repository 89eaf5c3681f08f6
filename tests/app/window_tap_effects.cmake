# A red tap answered on screen in a real window under a virtual display: the bot (with this seed and
# spread) misses a corner's centre badly at frame 551 of the window's play, 1/60 s a frame (the
# `taps` of a --scene-dump tell where, should the bot's timing move). Just before it the road shows
# no red; a sixth of a second after it the road ahead is flashed red, with the runner still in the
# picture.
include(${CMAKE_CURRENT_LIST_DIR}/virtual_display.cmake)

function(shoot name frames)
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x2400x24" ${EXE} --size 540x960 --draw-last 3 --bot 0.6 --seed 2
            --frames ${frames} --screenshot ${WORK}/${name}.png --data-dir ${WORK}/data-${name}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/${name}.png)
    message(FATAL_ERROR "${name}: cornerline in a window exited with ${result}\n${out}\n${err}")
  endif()
endfunction()

# A share of the picture printed with four decimals, in ten-thousandths.
function(read_share shot key out)
  execute_process(COMMAND ${CHECKER} classes ${WORK}/${shot}.png RESULT_VARIABLE result OUTPUT_VARIABLE text)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot read ${shot}.png")
  endif()
  message(STATUS "${shot}: ${text}")
  string(REGEX MATCH "${key}=([0-9.]+)" _ "${text}")
  string(REPLACE "." "" value "${CMAKE_MATCH_1}")
  math(EXPR value "${value}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

shoot(before 547)
shoot(after 559)
read_share(before red_flash before_red)
read_share(after red_flash after_red)
read_share(after orange runner)
if(NOT before_red LESS 10)
  message(FATAL_ERROR "the road shows red before the red tap (${before_red} ten-thousandths)")
endif()
if(after_red LESS 100)
  message(FATAL_ERROR "the road ahead is not flashed red after the red tap (${after_red} ten-thousandths)")
endif()
if(runner LESS 1)
  message(FATAL_ERROR "the runner is not in the picture after the red tap")
endif()
