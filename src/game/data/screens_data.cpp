#include "game/data/screens_data.h"

#include <string>
#include <vector>

#include "game/data/data_reader.h"
#include "platform/storage/json.h"

namespace Game {

namespace {

// Longer than this a player would take the screen for stuck.
constexpr double LongestWait = 5;
// A blink phase shorter than this flashes more than three times a second.
constexpr double ShortestBlinkPhase = 1.0 / 6.0;
constexpr double LongestBlinkPhase = 5;
constexpr double LongestNotice = 5;
// Canvas units per second: beyond this the notice leaves a tall phone's screen within its fade.
constexpr double FastestRise = 1000;
constexpr double FastestGrowth = 5;
constexpr double LongestCount = 10;
constexpr double LargestBadgeStart = 5;
// A curve that leaves the progress this far out of 0..1 throws the popup off the screen.
constexpr double WidestOvershoot = 1;
constexpr double SteepestTangent = 50;

Engine::Color Colour(const DataReader& reader) {
  const std::vector<DataReader> items = reader.Items();
  if (items.size() != 4) reader.Fail("expected a list of 4 numbers (red, green, blue, alpha)");
  float rgba[4];
  for (std::size_t i = 0; i < 4; ++i) rgba[i] = items[i].Float(NumberRange::Between(0, 1));
  return {rgba[0], rgba[1], rgba[2], rgba[3]};
}

// A curve must run from time 0 to time 1 and land on progress 1, or the popup would end at the
// wrong size; it starts from progress 0, where the animation starts the popup at half size.
Engine::Curve ReadCurve(const DataReader& reader) {
  const std::vector<DataReader> items = reader.Items();
  if (items.size() < 2) reader.Fail("expected at least 2 keys");
  std::vector<Engine::Keyframe> keys;
  for (const DataReader& item : items) {
    item.ExpectOnlyFields({"time", "value", "inTangent", "outTangent"});
    Engine::Keyframe key;
    key.time = item.Float("time", NumberRange::Between(0, 1));
    if (!keys.empty() && key.time <= keys.back().time)
      item.Field("time").Fail("expected a time after the previous key's");
    key.value = item.Float("value", NumberRange::Between(-WidestOvershoot, 1 + WidestOvershoot));
    key.inTangent = item.Float("inTangent", NumberRange::Between(-SteepestTangent, SteepestTangent));
    key.outTangent = item.Float("outTangent", NumberRange::Between(-SteepestTangent, SteepestTangent));
    keys.push_back(key);
  }
  if (keys.front().time != 0 || keys.front().value != 0)
    items.front().Fail("expected the first key at time 0, value 0");
  if (keys.back().time != 1 || keys.back().value != 1) items.back().Fail("expected the last key at time 1, value 1");
  return Engine::Curve(std::move(keys));
}

// Beyond this the demonstration leaves a phone's screen.
constexpr double FarthestPlace = 1000;
// A loop longer than this teaches nothing more; one step of it longer than this looks stuck.
constexpr double LongestTutorialStep = 5;

Engine::Vec2 Position(const DataReader& reader) {
  const std::vector<DataReader> items = reader.Items();
  if (items.size() != 2) reader.Fail("expected a list of 2 numbers (x, y)");
  const NumberRange range = NumberRange::Between(-FarthestPlace, FarthestPlace);
  return {items[0].Float(range), items[1].Float(range)};
}

TutorialMotion ReadTutorial(const DataReader& reader) {
  reader.ExpectOnlyFields({"initialDelay", "overlayFadeTime", "afterOverlayFadeWait", "strokeAppearTime",
                           "wayAppearTime", "wayAppearDelay", "beforeCarMoveDelay", "carMoveTime",
                           "beforeHandBringDelay", "handBringTime", "handBeforePressDelay", "handPressTime",
                           "handPressedTime", "perfectTapDisappearTime", "endLoopDelay", "carStartPos",
                           "firstTurnPos", "secondTurnPos", "carEndPos", "handMovePoints"});
  const NumberRange step = NumberRange::Between(0, LongestTutorialStep);
  TutorialMotion motion;
  const auto seconds = [&](const char* name, float& into) { into = reader.Float(name, step); };
  seconds("initialDelay", motion.initialDelay);
  seconds("overlayFadeTime", motion.overlayFadeTime);
  seconds("afterOverlayFadeWait", motion.afterOverlayFadeWait);
  seconds("strokeAppearTime", motion.strokeAppearTime);
  seconds("wayAppearTime", motion.wayAppearTime);
  seconds("wayAppearDelay", motion.wayAppearDelay);
  seconds("beforeCarMoveDelay", motion.beforeCarMoveDelay);
  seconds("carMoveTime", motion.carMoveTime);
  seconds("beforeHandBringDelay", motion.beforeHandBringDelay);
  seconds("handBringTime", motion.handBringTime);
  seconds("handBeforePressDelay", motion.handBeforePressDelay);
  seconds("handPressTime", motion.handPressTime);
  seconds("handPressedTime", motion.handPressedTime);
  seconds("perfectTapDisappearTime", motion.perfectTapDisappearTime);
  seconds("endLoopDelay", motion.endLoopDelay);
  motion.carStartPos = Position(reader.Field("carStartPos"));
  motion.firstTurnPos = Position(reader.Field("firstTurnPos"));
  motion.secondTurnPos = Position(reader.Field("secondTurnPos"));
  motion.carEndPos = Position(reader.Field("carEndPos"));
  const DataReader hand = reader.Field("handMovePoints");
  const std::vector<DataReader> points = hand.Items();
  // Resting, ready and pressing: the demonstration walks all three.
  if (points.size() < 3) hand.Fail("expected at least 3 positions (resting, ready, pressing)");
  for (const DataReader& point : points) motion.handMovePoints.push_back(Position(point));
  return motion;
}

}  // namespace

ScreensData ReadScreensData(std::string_view text, std::string_view file) {
  const Engine::Json::Value document = ParseDocument(text, file);
  const DataReader root(document, file);
  root.ExpectOnlyFields(
      {"uiManager", "gameOverlay", "notificationText", "postGamePopup", "newBestBadge", "tutorialPopup"});

  ScreensData data;
  const DataReader flow = root.Field("uiManager");
  flow.ExpectOnlyFields({"postGamePopupAppearDelay", "popupAppearAnimationCurve"});
  data.postGamePopupAppearDelay = flow.Float("postGamePopupAppearDelay", NumberRange::Between(0, LongestWait));
  data.popupAppearAnimationCurve = ReadCurve(flow.Field("popupAppearAnimationCurve"));

  const DataReader overlay = root.Field("gameOverlay");
  overlay.ExpectOnlyFields({"tapToPlayShowTime", "tapToPlayHideTime"});
  const NumberRange blink = NumberRange::Between(ShortestBlinkPhase, LongestBlinkPhase);
  data.tapToPlayShowTime = overlay.Float("tapToPlayShowTime", blink);
  data.tapToPlayHideTime = overlay.Float("tapToPlayHideTime", blink);

  const DataReader notice = root.Field("notificationText");
  notice.ExpectOnlyFields({"beforeDisappearTime", "disappearTime", "moveYSpeed", "increaseScaleAmount",
                           "dangeroadStartColor", "hypermodeStartColor"});
  data.notice.beforeDisappearTime = notice.Float("beforeDisappearTime", NumberRange::Between(0, LongestNotice));
  // The fade divides by its length.
  data.notice.disappearTime = notice.Float("disappearTime", NumberRange::Above(0, LongestNotice));
  data.notice.moveYSpeed = notice.Float("moveYSpeed", NumberRange::Between(0, FastestRise));
  // Shrinking would turn the text inside out once the scale passed 0.
  data.notice.increaseScaleAmount = notice.Float("increaseScaleAmount", NumberRange::Between(0, FastestGrowth));
  data.notice.dangeroadStartColor = Colour(notice.Field("dangeroadStartColor"));
  data.notice.hypermodeStartColor = Colour(notice.Field("hypermodeStartColor"));

  const DataReader postGame = root.Field("postGamePopup");
  postGame.ExpectOnlyFields({"beforeTranslateDelay", "translateTime"});
  data.beforeTranslateDelay = postGame.Float("beforeTranslateDelay", NumberRange::Between(0, LongestWait));
  // The count divides by its length.
  data.translateTime = postGame.Float("translateTime", NumberRange::Above(0, LongestCount));

  const DataReader badge = root.Field("newBestBadge");
  badge.ExpectOnlyFields({"appearTime", "initialScale"});
  data.newBestAppearTime = badge.Float("appearTime", NumberRange::Between(0, LongestWait));
  data.newBestInitialScale = badge.Float("initialScale", NumberRange::Above(0, LargestBadgeStart));

  data.tutorial = ReadTutorial(root.Field("tutorialPopup"));
  return data;
}

}  // namespace Game
