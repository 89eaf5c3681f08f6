# The scenery beside the road in a real window: the same moment of the same seeded run drawn with
# the shipped designer data and with the scenery switched off. The scenery never changes the game,
# so the road is where it was in both pictures; the scenery must change a fair share of the rest.
# The pictures stay in the work folder, to be looked at.
include(${CMAKE_CURRENT_LIST_DIR}/virtual_display.cmake)

file(COPY ${DATA}/ DESTINATION ${WORK}/bare-data)
file(READ ${WORK}/bare-data/scenery.json scenery)
string(REPLACE "\"doSpawn\": true" "\"doSpawn\": false" bare "${scenery}")
if(bare STREQUAL scenery)
  message(FATAL_ERROR "the shipped scenery.json does not switch the scenery on with \"doSpawn\": true")
endif()
file(WRITE ${WORK}/bare-data/scenery.json "${bare}")

function(picture shot data)
  set(ENV{CORNERLINE_DATA_DIR} ${data})
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x1024x24" ${EXE} --size 540x960 --bot 0.6 --seed 2 --frames 700
            --draw-last 3 --screenshot ${WORK}/${shot} --data-dir ${WORK}/saves-${shot}
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 60)
  if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/${shot})
    message(FATAL_ERROR "cornerline in a window exited with ${result} and no ${shot}\n${out}\n${err}")
  endif()
endfunction()

function(share_of shot key out)
  execute_process(COMMAND ${CHECKER} classes ${WORK}/${shot} OUTPUT_VARIABLE classes)
  string(REGEX MATCH "${key}=([0-9.]+)" _ "${classes}")
  string(REPLACE "." "" value "${CMAKE_MATCH_1}")
  math(EXPR value "${value}")
  set(${out} ${value} PARENT_SCOPE)
endfunction()

picture(scenery.png ${DATA})
picture(bare.png ${WORK}/bare-data)

# Shares in ten-thousandths of the picture.
share_of(scenery.png ivory road_with)
share_of(bare.png ivory road_without)
math(EXPR road_change "${road_with} - ${road_without}")
if(road_change GREATER 150 OR road_change LESS -150)
  message(FATAL_ERROR "the road's top covers ${road_with} with the scenery and ${road_without} without: "
                      "scenery is drawn over the road, or the run went another way")
endif()
execute_process(COMMAND ${CHECKER} diff ${WORK}/scenery.png ${WORK}/bare.png OUTPUT_VARIABLE out)
string(REGEX MATCH "differing=([0-9.]+)" _ "${out}")
string(REPLACE "." "" differing "${CMAKE_MATCH_1}")
math(EXPR differing "${differing}")
message(STATUS "with scenery against without: ${out}")
if(differing LESS 150)
  message(FATAL_ERROR "the scenery changes only ${CMAKE_MATCH_1} of the picture: is it drawn beside the road?")
endif()
