# The real program in a window under a virtual display: the bot plays, and screenshots taken at
# two moments show the backdrop, the road (its top and its sides) and the runner, and differ. The
# first run is a tutorial run: the window's bot leaves the tutorial up for 4.5 s, and a person's
# reaction time more, before it plays. The moments are counted in frames of game time, not on the
# wall clock, so a busy machine takes the same pictures.
include(${CMAKE_CURRENT_LIST_DIR}/virtual_display.cmake)
function(run_window frames shot)
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${EXE} --bot 0.15 --seed 3 --frames ${frames} --draw-last 3
            --screenshot ${WORK}/${shot} --data-dir ${WORK}/data
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cornerline in a window exited with ${result}\n${out}\n${err}")
  endif()
  if(NOT EXISTS ${WORK}/${shot})
    message(FATAL_ERROR "no screenshot was written at exit\n${err}")
  endif()
endfunction()

function(read_classes shot prefix)
  execute_process(COMMAND ${CHECKER} classes ${WORK}/${shot} RESULT_VARIABLE result OUTPUT_VARIABLE out)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "cannot read ${shot}")
  endif()
  message(STATUS "${shot}: ${out}")
  foreach(key sky ivory indigo orange sky_top width height)
    string(REGEX MATCH "${key}=([0-9.]+)" _ "${out}")
    set(${prefix}_${key} ${CMAKE_MATCH_1} PARENT_SCOPE)
  endforeach()
endfunction()

# Fractions compared as numbers: at least `least` of the picture.
function(expect_share what value least)
  if(value LESS least)
    message(FATAL_ERROR "${what} covers ${value} of the picture, expected at least ${least}")
  endif()
endfunction()

run_window(480 early.png)
run_window(690 late.png)
foreach(shot early late)
  read_classes(${shot}.png ${shot})
  if(NOT ${shot}_width EQUAL 540 OR NOT ${shot}_height EQUAL 960)
    message(FATAL_ERROR "${shot}.png is ${${shot}_width}x${${shot}_height}, not the portrait 540x960")
  endif()
  # Shares are printed with four decimals; compare them in ten-thousandths.
  foreach(key sky ivory indigo orange sky_top)
    string(REPLACE "." "" ${key} "${${shot}_${key}}")
    math(EXPR ${key} "${${key}}")
  endforeach()
  expect_share("${shot}: the backdrop" ${sky} 1500)
  expect_share("${shot}: the backdrop across the top of the screen" ${sky_top} 2500)
  expect_share("${shot}: the road's top" ${ivory} 500)
  expect_share("${shot}: the road's sides" ${indigo} 100)
  # The runner is small (half a unit wide on a road of five): some fifty pixels at least.
  expect_share("${shot}: the runner" ${orange} 1)
endforeach()

execute_process(COMMAND ${CHECKER} diff ${WORK}/early.png ${WORK}/late.png OUTPUT_VARIABLE out)
string(REGEX MATCH "differing=([0-9.]+)" _ "${out}")
string(REPLACE "." "" differing "${CMAKE_MATCH_1}")
math(EXPR differing "${differing}")
message(STATUS "early against late: ${out}")
if(differing LESS 200)
  message(FATAL_ERROR "the screenshots taken 3.5 s apart barely differ (${out}): is the run moving?")
endif()
