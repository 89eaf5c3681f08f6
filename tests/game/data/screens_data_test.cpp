/*
 * Checks how the screens JSON becomes popup, overlay, notice and tutorial values, and what is said
 * about a bad one. A valid document is built section by section, serialised and read back; the
 * broken cases each edit a fresh copy and compare the full complaint. One test instead loads the
 * shipped data and samples its appear curve, because a curve can satisfy the reader and still not
 * overshoot.
 */
#include "game/data/screens_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/data/data_complaint.h"
#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "platform/storage/json.h"

namespace {

using Engine::Json::Value;
using Testing::Complaint;

constexpr const char* File = "data/screens.json";

// The tangents are separate arguments because a key can arrive with one slope and leave with
// another: the first key below leaves with slope 4 but has an in tangent of 0.
Value Key(double time, double value, double in, double out) {
  Value key = Value::MakeObject();
  key.Set("time", time);
  key.Set("value", value);
  key.Set("inTangent", in);
  key.Set("outTangent", out);
  return key;
}

// Must stay valid as a whole, since the broken cases count on their own edit being the one thing
// wrong.
Value ValidScreens() {
  Value flow = Value::MakeObject();
  flow.Set("postGamePopupAppearDelay", 0.75);
  // The reader wants the curve to start at time 0, value 0 and end at time 1, value 1, with times
  // strictly rising. The middle key goes past the end value, to 1.1 at time 0.6, so the curve has
  // an overshoot to read back.
  flow.Set("popupAppearAnimationCurve", Value(Value::Array{Key(0, 0, 0, 4), Key(0.6, 1.1, 0, 0), Key(1, 1, 0, 0)}));
  Value overlay = Value::MakeObject();
  overlay.Set("tapToPlayShowTime", 0.8);
  // The hide time has a floor of 0.166667 seconds, so 0.4 passes while the 0.1 of a broken case
  // does not.
  overlay.Set("tapToPlayHideTime", 0.4);
  Value notice = Value::MakeObject();
  notice.Set("beforeDisappearTime", 1);
  notice.Set("disappearTime", 0.5);
  notice.Set("moveYSpeed", 80);
  notice.Set("increaseScaleAmount", 0.25);
  notice.Set("dangeroadStartColor", Value(Value::Array{1, 0.5, 0, 1}));
  notice.Set("hypermodeStartColor", Value(Value::Array{1, 0.75, 0.25, 0.5}));
  Value postGame = Value::MakeObject();
  postGame.Set("beforeTranslateDelay", 0.5);
  postGame.Set("translateTime", 1);
  Value badge = Value::MakeObject();
  badge.Set("appearTime", 0.25);
  badge.Set("initialScale", 1.5);
  Value tutorial = Value::MakeObject();
  // Gives the tutorial's durations and delays one common value, so that none is missing; a test
  // that needs to tell one apart sets it again afterwards.
  for (const char* seconds :
       {"initialDelay", "overlayFadeTime", "afterOverlayFadeWait", "strokeAppearTime", "wayAppearTime",
        "wayAppearDelay", "beforeCarMoveDelay", "carMoveTime", "beforeHandBringDelay", "handBringTime",
        "handBeforePressDelay", "handPressTime", "handPressedTime", "perfectTapDisappearTime", "endLoopDelay"})
    tutorial.Set(seconds, 0.5);
  // Replaces the 0.5 from the loop, so it has to come after it. The different value shows that
  // carMoveTime is read from its own field.
  tutorial.Set("carMoveTime", 1.25);
  tutorial.Set("carStartPos", Value(Value::Array{-200, -400}));
  tutorial.Set("firstTurnPos", Value(Value::Array{200, 0}));
  tutorial.Set("secondTurnPos", Value(Value::Array{-200, 400}));
  tutorial.Set("carEndPos", Value(Value::Array{0, 600}));
  // Three positions are the minimum, for resting, ready and pressing, so dropping one is enough
  // for the broken case.
  tutorial.Set("handMovePoints", Value(Value::Array{Value(Value::Array{400, -700}), Value(Value::Array{320, -520}),
                                                    Value(Value::Array{300, -560})}));
  Value root = Value::MakeObject();
  // The section names belong to the JSON and do not all match the result: uiManager and
  // gameOverlay values land directly in ScreensData, and notificationText becomes notice.
  root.Set("uiManager", flow);
  root.Set("gameOverlay", overlay);
  root.Set("notificationText", notice);
  root.Set("postGamePopup", postGame);
  root.Set("newBestBadge", badge);
  root.Set("tutorialPopup", tutorial);
  return root;
}

// Serialises first so that the parser is exercised along with the field checks; File just labels
// the complaints.
Game::ScreensData Read(const Value& root) { return Game::ReadScreensData(Engine::Json::Serialize(root), File); }

TEST(ScreensDataTest, AValidFileBecomesTheScreensValues) {
  const Game::ScreensData data = Read(ValidScreens());
  EXPECT_FLOAT_EQ(data.postGamePopupAppearDelay, 0.75f);
  // Stops the test on a wrong count, because the next line indexes into the keys.
  ASSERT_EQ(data.popupAppearAnimationCurve.Keys().size(), 3u);
  EXPECT_FLOAT_EQ(data.popupAppearAnimationCurve.Keys()[0].outTangent, 4);
  // At a key's own time the curve must give that key's value, whatever the tangents are.
  EXPECT_FLOAT_EQ(data.popupAppearAnimationCurve.Evaluate(0.6f), 1.1f);
  EXPECT_FLOAT_EQ(data.tapToPlayShowTime, 0.8f);
  EXPECT_FLOAT_EQ(data.tapToPlayHideTime, 0.4f);
  EXPECT_FLOAT_EQ(data.notice.beforeDisappearTime, 1);
  EXPECT_FLOAT_EQ(data.notice.disappearTime, 0.5f);
  EXPECT_FLOAT_EQ(data.notice.moveYSpeed, 80);
  EXPECT_FLOAT_EQ(data.notice.increaseScaleAmount, 0.25f);
  EXPECT_EQ(data.notice.dangeroadStartColor, Engine::Color(1, 0.5f, 0, 1));
  EXPECT_EQ(data.notice.hypermodeStartColor, Engine::Color(1, 0.75f, 0.25f, 0.5f));
  EXPECT_FLOAT_EQ(data.beforeTranslateDelay, 0.5f);
  EXPECT_FLOAT_EQ(data.translateTime, 1);
  EXPECT_FLOAT_EQ(data.newBestAppearTime, 0.25f);
  EXPECT_FLOAT_EQ(data.newBestInitialScale, 1.5f);
  EXPECT_FLOAT_EQ(data.tutorial.carMoveTime, 1.25f);
  EXPECT_FLOAT_EQ(data.tutorial.endLoopDelay, 0.5f);
  EXPECT_EQ(data.tutorial.firstTurnPos, Engine::Vec2(200, 0));
  ASSERT_EQ(data.tutorial.handMovePoints.size(), 3u);
  EXPECT_EQ(data.tutorial.handMovePoints[2], Engine::Vec2(300, -560));
}

// The shipped popups overshoot and settle, as a dialog that pops in should.
TEST(ScreensDataTest, TheShippedAppearCurveOvershootsAndLandsOnOne) {
  const Game::ScreensData data = Game::LoadDesignerData(Game::LocateDataFolder()).screens;
  const Engine::Curve& curve = data.popupAppearAnimationCurve;
  // Starting from 0 is enough, as the curve has to pass 1 for the test to succeed.
  float highest = 0;
  // Takes 101 samples, from 0 to 1 inclusive, at steps of 0.01. A peak that falls between two
  // samples is seen slightly lower than it is.
  for (int i = 0; i <= 100; ++i) highest = std::max(highest, curve.EvaluateProgress(static_cast<float>(i) / 100));
  // Together the two bounds ask for an overshoot of more than 2 but less than 20 percent: a peak
  // of 1.1 passes, while a curve that merely rises to 1 fails.
  EXPECT_GT(highest, 1.02f);
  EXPECT_LT(highest, 1.2f);
  EXPECT_FLOAT_EQ(curve.EvaluateProgress(1), 1);
}

TEST(ScreensDataTest, EveryBrokenValueIsNamedWithItsFileAndField) {
  // Returns the key array by reference so that cases can edit or drop keys in place. The lookups
  // are unchecked and rely on the section and curve being there.
  const auto curve = [](Value& r) -> Value::Array& {
    return *r.Find("uiManager")->Find("popupAppearAnimationCurve")->AsArray();
  };
  // Several cases sit right at a limit: a second key at time 0 equals the first key's time and is
  // refused, so equal times count as out of order. The last key is broken once by value and once
  // by time, and both give the same complaint.
  const struct {
    std::function<void(Value&)> breakIt;
    std::string complaint;
  } cases[] = {
      {[](Value& r) { r.Find("uiManager")->Erase("postGamePopupAppearDelay"); },
       "data/screens.json: uiManager.postGamePopupAppearDelay: missing"},
      {[](Value& r) { r.Find("uiManager")->Set("postGamePopupAppearDelay", -0.1); },
       "data/screens.json: uiManager.postGamePopupAppearDelay: expected a number of at least 0"},
      {[&](Value& r) {
         // Two of the three keys go, leaving one. Removing a single key would leave two, which
         // still satisfies the minimum count.
         curve(r).pop_back();
         curve(r).pop_back();
       },
       "data/screens.json: uiManager.popupAppearAnimationCurve: expected at least 2 keys"},
      {[&](Value& r) { curve(r)[1].Set("time", 0); },
       "data/screens.json: uiManager.popupAppearAnimationCurve[1].time: expected a time after the previous key's"},
      {[&](Value& r) { curve(r)[0].Set("value", 0.5); },
       "data/screens.json: uiManager.popupAppearAnimationCurve[0]: expected the first key at time 0, value 0"},
      {[&](Value& r) { curve(r)[2].Set("value", 1.2); },
       "data/screens.json: uiManager.popupAppearAnimationCurve[2]: expected the last key at time 1, value 1"},
      {[&](Value& r) { curve(r)[2].Set("time", 0.9); },
       "data/screens.json: uiManager.popupAppearAnimationCurve[2]: expected the last key at time 1, value 1"},
      {[&](Value& r) { curve(r)[1].Erase("outTangent"); },
       "data/screens.json: uiManager.popupAppearAnimationCurve[1].outTangent: missing"},
      {[](Value& r) { r.Find("gameOverlay")->Set("tapToPlayHideTime", 0.1); },
       "data/screens.json: gameOverlay.tapToPlayHideTime: expected a number of at least 0.166667"},
      {[](Value& r) { r.Find("notificationText")->Set("disappearTime", 0); },
       "data/screens.json: notificationText.disappearTime: expected a number above 0"},
      {[](Value& r) { r.Find("notificationText")->Set("increaseScaleAmount", -1); },
       "data/screens.json: notificationText.increaseScaleAmount: expected a number of at least 0"},
      {[](Value& r) {
         // Leaves out alpha, so the list has three numbers and the complaint is about the list as
         // a whole, without an index.
         r.Find("notificationText")->Set("dangeroadStartColor", Value(Value::Array{1, 0, 0}));
       },
       "data/screens.json: notificationText.dangeroadStartColor: expected a list of 4 numbers (red, green, blue, "
       "alpha)"},
      {[](Value& r) {
         // Here the length is right and one channel is out of range, so the complaint points at
         // index 2, the blue value.
         r.Find("notificationText")->Set("hypermodeStartColor", Value(Value::Array{1, 0, 2, 1}));
       },
       "data/screens.json: notificationText.hypermodeStartColor[2]: expected a number of at most 1"},
      {[](Value& r) { r.Find("postGamePopup")->Set("translateTime", 0); },
       "data/screens.json: postGamePopup.translateTime: expected a number above 0"},
      {[](Value& r) { r.Find("newBestBadge")->Set("initialScale", 0); },
       "data/screens.json: newBestBadge.initialScale: expected a number above 0"},
      {[](Value& r) { r.Find("newBestBadge")->Set("apearTime", 1); },
       "data/screens.json: newBestBadge.apearTime: unknown field"},
      {[](Value& r) { r.Erase("postGamePopup"); }, "data/screens.json: postGamePopup: missing"},
      {[](Value& r) { r.Find("tutorialPopup")->Set("handPressTime", -1); },
       "data/screens.json: tutorialPopup.handPressTime: expected a number of at least 0"},
      {[](Value& r) { r.Find("tutorialPopup")->Set("carEndPos", Value(Value::Array{0})); },
       "data/screens.json: tutorialPopup.carEndPos: expected a list of 2 numbers (x, y)"},
      {[](Value& r) { r.Find("tutorialPopup")->Find("handMovePoints")->AsArray()->pop_back(); },
       "data/screens.json: tutorialPopup.handMovePoints: expected at least 3 positions (resting, ready, pressing)"},
  };
  for (const auto& c : cases) {
    // Rebuilt for each case, because the edits change the document in place and would otherwise
    // add up.
    Value root = ValidScreens();
    c.breakIt(root);
    EXPECT_EQ(Complaint([&] { Read(root); }), c.complaint);
  }
}

}  // namespace
