# The screens of the real program in a real window under a virtual display, at a 9:16 phone's size
# and a tall 9:19.5 one: the start screen of a returning player, a run under way and the post-game
# screen once its count is over, and the tutorial at the first run's start. The first runs are
# tutorial runs, which the window's bot leaves up for 4.5 s (270 frames) before it plays. Each
# window plays a fixed number of frames of 1/60 s, so with a seed the bot plays the same runs
# every time and each picture shows the same moment. The checker holds every picture to the
# interface dump written with it.
include(${CMAKE_CURRENT_LIST_DIR}/virtual_display.cmake)

# shoot(NAME SIZE [flags...]): the window at SIZE, its last frame as NAME.png, its interface as NAME.json.
function(shoot name size)
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x2400x24" ${EXE} --size ${size} ${ARGN}
            --screenshot ${WORK}/${name}.png --ui-dump ${WORK}/${name}.json
    RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err TIMEOUT 120)
  if(NOT result EQUAL 0 OR NOT EXISTS ${WORK}/${name}.png OR NOT EXISTS ${WORK}/${name}.json)
    message(FATAL_ERROR "${name}: cornerline in a window exited with ${result}\n${out}\n${err}")
  endif()
endfunction()

function(check name)
  execute_process(COMMAND ${CHECKER} ${WORK}/${name}.json ${WORK}/${name}.png ${ARGN}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${name}:\n${out}${err}")
  endif()
  message(STATUS "${name}: ${out}")
endfunction()

foreach(size 540x960 1080x2340)
  # A returning player: the start screen shows the best score and the coins.
  file(WRITE ${WORK}/start-${size}/settings.json "{\"bestScore\": 42, \"totalCoins\": 7}\n")
  shoot(start-${size} ${size} --frames 20 --data-dir ${WORK}/start-${size})
  check(start-${size} --text 42 --text 7 --control PlayButton --control MarketButton
        --absent UIManager/GameOverlay)

  # The demonstration at its first corner: the hand presses and PERFECT shows.
  shoot(tutorial-${size} ${size} --bot 0.15 --seed 3 --frames 200 --data-dir ${WORK}/tutorial-${size})
  check(tutorial-${size} --text PERFECT --present UIManager/TutorialPopup/Demonstration/Hand
        --control TutorialPopup/CloseButton --control TutorialPopup/Toggle --absent UIManager/StartPopup)

  shoot(run-${size} ${size} --bot 0.15 --seed 3 --frames 670 --data-dir ${WORK}/run-${size})
  check(run-${size} --present UIManager/GameOverlay/Score --absent UIManager/StartPopup
        --absent UIManager/PostGamePopup)

  # A short first run of 11 points: after the fall's wait and the count, score 0 and coins 11.
  shoot(post-${size} ${size} --bot 0.6 --seed 2 --runs 1 --frames 1230 --data-dir ${WORK}/post-${size})
  check(post-${size} "--text" "score: 0" "--text" "coins: 11" --control PlayButton --control HomeButton
        --absent UIManager/GameOverlay)
endforeach()
