/*
 * Checks that closing a popup settles its result once, and that reading an unset popup template
 * reports an error. A handler subscribed to Result runs only on OnResult(true), in order of
 * subscription. Either answer hides the popup and drops the handlers, so a popup shown again
 * starts with nothing held. The template names are read without a world, against a captured log.
 */
#include "ui/popup.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "support/world_fixture.h"
#include "ui/popup_assets.h"

namespace {

// Adds nothing, so the tests see the base class's own behaviour.
class PlainPopup : public Popup {};

class PopupTest : public Testing::WorldTest {
 protected:
  PlainPopup& popup = world.CreateObject("Popup").AddComponent<PlainPopup>();
  std::vector<std::string> ran;

  // Each call takes a fresh tag, so that two handlers of the same owner have different keys.
  void Hold(std::string what) {
    popup.Result.Subscribe(Engine::HandlerKey::Tagged(this, tag++), [this, what] { ran.push_back(what); });
  }

 private:
  int tag = 0;
};

TEST_F(PopupTest, AConfirmationRunsWhatTheResultHoldsInOrderThenForgetsIt) {
  Hold("pay");
  Hold("end the run");
  popup.OnResult(true);
  EXPECT_EQ(ran, (std::vector<std::string>{"pay", "end the run"}));
  EXPECT_FALSE(popup.Object().ActiveSelf());

  // OnResult hid the popup, so it is shown again before the second answer.
  popup.Object().SetActive(true);
  popup.OnResult(true);
  EXPECT_EQ(ran.size(), 2u) << "a second confirmation finds nothing to run";
}

TEST_F(PopupTest, ACancelRunsNothingAndStillClearsTheResult) {
  Hold("end the run");
  popup.OnResult(false);
  EXPECT_TRUE(ran.empty());
  EXPECT_FALSE(popup.Object().ActiveSelf());
  popup.Object().SetActive(true);
  popup.OnResult(true);
  EXPECT_TRUE(ran.empty()) << "the cancel cleared what was held";
}

TEST(PopupAssetsTest, AnUnsetTemplateIsReportedAndGivesNoName) {
  Engine::LogCapture log;
  PopupAssets assets;
  assets.secondChancePopup = "UI/Popups/SecondChancePopup";
  const struct {
    const char* property;
    // A pointer to the getter lets one loop run every case through the same checks.
    const std::string& (PopupAssets::*read)() const;
    std::string name;
  } cases[] = {
      {"PurchaseConfirmationPopup", &PopupAssets::PurchaseConfirmationPopup, ""},
      {"NoInternetConnectionPopup", &PopupAssets::NoInternetConnectionPopup, ""},
      {"SecondChancePopup", &PopupAssets::SecondChancePopup, "UI/Popups/SecondChancePopup"},
      {"SecondLossPopup", &PopupAssets::SecondLossPopup, ""},
      {"QuestsPopup", &PopupAssets::QuestsPopup, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.property);
    // Emptied for each case, so that an error from the previous getter isn't counted against this
    // one.
    log.Clear();
    EXPECT_EQ((assets.*c.read)(), c.name);
    const std::vector<std::string> expected =
        c.name.empty() ? std::vector<std::string>{"popup reference is null"} : std::vector<std::string>{};
    EXPECT_EQ(log.Texts(Engine::LogLevel::Error), expected);
  }
}

}  // namespace
