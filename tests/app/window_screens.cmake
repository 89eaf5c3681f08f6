# The screens of the real program in a real window under a virtual display, at a 9:16 phone's size
# and a tall 9:19.5 one: the start screen of a returning player with the offer of the day's road, a
# run under way and the post-game screen once its count is over (of an ordinary run, once SHARE was
# pressed, and of a run on the day's road), a damaged replay link's note, the tutorial at the first
# run's start and an ad break. The first runs are
# tutorial runs, which the window's bot leaves up for 4.5 s (270 frames) before it plays. Each
# window plays a fixed number of frames of 1/60 s, so with a seed the bot plays the same runs
# every time and each picture shows the same moment. The checker holds every picture to the
# interface dump written with it.
include(${CMAKE_CURRENT_LIST_DIR}/virtual_display.cmake)

# shoot(NAME SIZE [flags...]): the window at SIZE, its last frame as NAME.png, its interface as NAME.json,
# its scene as NAME-scene.json.
# Only the last frames are drawn: the software renderer would spend minutes on a thousand unseen
# ones, and the game plays them the same either way.
function(shoot name size)
  execute_process(
    COMMAND ${XVFB_RUN} -a -s "-screen 0 1280x2400x24" ${EXE} --size ${size} --draw-last 3 ${ARGN}
            --screenshot ${WORK}/${name}.png --ui-dump ${WORK}/${name}.json --scene-dump ${WORK}/${name}-scene.json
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

# A returning player past the tutorial, whose first quest is done and waits to be claimed: the
# headless bot plays the tutorial runs and one more, then the save is edited as if that quest had
# been completed.
set(returning ${WORK}/returning)
execute_process(COMMAND ${EXE} --headless --bot 0.25 --runs 4 --seed 1 --data-dir ${returning}
                RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
file(READ ${returning}/questSave.json quests)
string(JSON goal GET "${quests}" questSaveDatas 0 Goal)
string(JSON quests SET "${quests}" questSaveDatas 0 CurrentProgress ${goal})
string(JSON quests SET "${quests}" questSaveDatas 0 IsCompleted true)
file(WRITE ${returning}/questSave.json "${quests}")
file(REMOVE ${returning}/instance.lock)

# A player with coins for the next runner: the bot buys it from the first post-game screen.
set(shopper ${WORK}/shopper)
file(WRITE ${shopper}/settings.json
     "{\"totalCoins\": 700, \"numberOfUnlockedCharacters\": 2, \"selectedCharacter\": 1, \"timesTutorialShown\": 4}\n")

# A player who owns all runners but the last, and can pay for it: the bot scrolls the column to its
# end, where the last runner and the coming-soon card are.
set(collector ${WORK}/collector)
file(WRITE ${collector}/settings.json
     "{\"totalCoins\": 9990, \"numberOfUnlockedCharacters\": 7, \"selectedCharacter\": 6, \"timesTutorialShown\": 4}\n")

function(copy_player from to)
  file(REMOVE_RECURSE ${to})
  file(COPY ${from}/ DESTINATION ${to})
endfunction()

foreach(size 540x960 1080x2340)
  # A returning player: the start screen shows the best score and the coins, and offers the day's
  # road with the best on it.
  file(WRITE ${WORK}/start-${size}/settings.json "{\"bestScore\": 42, \"totalCoins\": 7}\n")
  file(WRITE ${WORK}/start-${size}/daily.json "{\"version\": 1, \"best\": {\"2026-12-24\": 143}}\n")
  shoot(start-${size} ${size} --frames 20 --date 2026-12-24 --data-dir ${WORK}/start-${size})
  check(start-${size} --text 42 --text 7 --text "DAILY ROAD" --control PlayButton --control MarketButton
        --control DailyRoadButton --present UIManager/StartPopup/Controls/DailyRoadButton/Day
        --absent UIManager/GameOverlay)

  # The demonstration at its first corner: the hand presses and PERFECT shows.
  shoot(tutorial-${size} ${size} --bot 0.15 --seed 3 --frames 200 --data-dir ${WORK}/tutorial-${size})
  check(tutorial-${size} --text PERFECT --present UIManager/TutorialPopup/Demonstration/Hand
        --control TutorialPopup/CloseButton --control TutorialPopup/Toggle --absent UIManager/StartPopup)

  # A run just after its second cut, a yellow turn after a red one: the strips of the cut fall
  # away along the road ahead, carrying their part of the floor's lines, and the road left is drawn
  # narrowed.
  shoot(run-${size} ${size} --bot 0.45 --seed 1 --frames 838 --data-dir ${WORK}/run-${size})
  check(run-${size} --present UIManager/GameOverlay/Score --absent UIManager/StartPopup
        --absent UIManager/PostGamePopup)
  execute_process(COMMAND ${SCENE_CHECKER} ${WORK}/run-${size}-scene.json ${WORK}/run-${size}.png --taps yellow 1
                          --taps red 1 --strips 5 --narrowed 2
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "run-${size} scene:\n${out}${err}")
  endif()
  message(STATUS "run-${size} scene: ${out}")

  # A short first run of 4 points: after the fall's wait and the count, score 0 and coins 4.
  shoot(post-${size} ${size} --bot 0.6 --seed 2 --runs 1 --frames 1230 --data-dir ${WORK}/post-${size})
  check(post-${size} "--text" "score: 0" "--text" "coins: 4" --control PlayButton --control HomeButton
        --control ShareButton --absent UIManager/GameOverlay)
  # The same run's screen a moment after the bot pressed SHARE: the note that the link was copied.
  shoot(share-${size} ${size} --bot 0.6 --seed 2 --runs 1 --bot-share --frames 1000 --data-dir ${WORK}/share-${size})
  check(share-${size} "--text" "LINK COPIED" "--text" "Send it to a friend to race this run" --control ShareButton
        --control PlayButton)
  # A shared link with an edited character: the start screen says so, and offers play as usual.
  shoot(damaged-${size} ${size} --frames 60 --replay-code ATkwAAAAAAAAAAAAAAAAB9gEAzweHgBd52oI
        --data-dir ${WORK}/damaged-${size})
  check(damaged-${size} "--text" "REPLAY CODE IS DAMAGED" "--text" "Checksum does not match" --control PlayButton
        --control MarketButton)

  # A player past the tutorial races the day's road from the start screen: after its second chance
  # and the count, the card names the day, and the tab over it shows the day's first best, new.
  file(WRITE ${WORK}/daily-post-${size}/settings.json "{\"timesTutorialShown\": 4}\n")
  shoot(daily-post-${size} ${size} --bot 0.6 --seed 2 --runs 1 --bot-daily --date 2026-12-24 --frames 2200
        --data-dir ${WORK}/daily-post-${size})
  check(daily-post-${size} "--text" "DAILY 2026-12-24" "--text" "best today: 12" "--text" "NEW!" "--text" "coins: 12"
        --control PlayButton --control HomeButton --absent UIManager/GameOverlay)

  # The quests popup over a run's start, its first quest ready to claim; then the second chance
  # after the first fall. The window's bot leaves each dialog up a while before it presses.
  copy_player(${returning} ${WORK}/quests-${size})
  shoot(quests-${size} ${size} --bot 0.6 --seed 2 --frames 60 --data-dir ${WORK}/quests-${size})
  check(quests-${size} --text QUESTS --text CLAIM --control QuestsPopup/Panel/QuestSlot1/ClaimButton
        --control QuestsPopup/Panel/CloseButton)
  copy_player(${returning} ${WORK}/chance-${size})
  shoot(chance-${size} ${size} --bot 0.6 --seed 2 --frames 830 --data-dir ${WORK}/chance-${size})
  check(chance-${size} "--text" "SO CLOSE!" "--text" "NO THANKS" --control SecondChancePopup/Panel/CloseButton
        --absent UIManager/GameOverlay)
  # The bot that watches ads takes the revive offer: the break over everything, counting down, its
  # close offering the skip.
  copy_player(${returning} ${WORK}/adbreak-${size})
  shoot(adbreak-${size} ${size} --bot 0.6 --seed 2 --bot-ads watch --frames 1100 --data-dir ${WORK}/adbreak-${size})
  check(adbreak-${size} "--text" "AD BREAK" "--text" "Your reward is on its way" --text 2 --text SKIP
        --control ClosePlace/CloseButton --absent UIManager/GameOverlay)

  # The market as the shopping bot opens it: a runner owned, one worn, one for sale, one locked;
  # then the confirmation of the purchase.
  copy_player(${shopper} ${WORK}/market-${size})
  shoot(market-${size} ${size} --bot 0.6 --seed 2 --runs 3 --bot-shop --frames 880 --data-dir ${WORK}/market-${size})
  check(market-${size} --text MARKET "--text" "TAP TO WEAR" --text WEARING "--text" "TAP TO BUY" --text LOCKED
        --control MarketPopup/Header/CloseButton)
  # Scrolled by a finger's drag to the column's end. The taller screen shows the last runner
  # without as long a drag, so it gets there sooner.
  if(size STREQUAL 540x960)
    set(atEnd 1075)
  else()
    set(atEnd 965)
  endif()
  copy_player(${collector} ${WORK}/market-end-${size})
  shoot(market-end-${size} ${size} --bot 0.6 --seed 2 --runs 3 --bot-shop --frames ${atEnd}
        --data-dir ${WORK}/market-end-${size})
  check(market-end-${size} "--text" "COMING SOON" "--text" "TAP TO BUY" --text WEARING "--text" "TAP TO WEAR"
        --absent UIManager/PurchaseConfirmationPopup)
  copy_player(${shopper} ${WORK}/confirm-${size})
  shoot(confirm-${size} ${size} --bot 0.6 --seed 2 --runs 3 --bot-shop --frames 975 --data-dir ${WORK}/confirm-${size})
  check(confirm-${size} "--text" "NEW RUNNER" --text Brick --text 500 --control PurchaseConfirmationPopup/Panel/ConfirmButton
        --control PurchaseConfirmationPopup/Panel/CancelButton)
endforeach()
