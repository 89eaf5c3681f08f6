/*
 * Drives the page ads service through a fake page, so its rules can be checked without a browser.
 * The service's calls pass through the bridge into the fake page, which keeps them as text; the
 * page's answers are queued by Say and taken by the service when a frame runs. A recorder listens
 * to the service and turns its reports into notes that begin with the frame's number. A test
 * therefore lets the page speak, runs a frame, and then compares notes, calls and log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ads/ads_system.h"
#include "platform/ads/page_ads_service.h"
#include "ads_notes.h"
#include "support/world_fixture.h"

namespace {

using Engine::AdResult;
using Engine::LogLevel;
using Kind = Engine::PageAdsEvent::Kind;
using Testing::Notes;
using Recorder = Testing::AdsNotes;

// The page's object as the service sees it through the bridge: what was asked of it, and what
// it says, held until the service's next frame takes it, as the page's inbox holds it.
struct StandInPage {
  // While this is empty the service takes the page as usable; a text here makes IsSupported false
  // and is quoted in the logged error.
  std::string problem;
  std::vector<std::string> calls;
  std::vector<std::string> readyPlacements;
  std::vector<Engine::PageAdsEvent> inbox;
  // Say stamps this on its events as the number of the show they speak of, so an event said after
  // an ad's end still carries that ad's number.
  int lastShow = 0;

  void Say(Kind kind, std::string text = {}, std::string placement = {}) {
    inbox.push_back({.kind = kind, .show = lastShow, .placement = std::move(placement), .text = std::move(text)});
  }
};

class StandInBridge : public Engine::PageAdsBridge {
 public:
  explicit StandInBridge(StandInPage& page) : page(page) {}
  std::string Problem() override { return page.problem; }
  void Initialize(std::string_view gameId, bool testMode) override {
    page.calls.push_back("initialise " + std::string(gameId) + (testMode ? " test" : " live"));
  }
  // Notes the question even when the answer is no, so a test can tell a placement that was not
  // ready from one the page was not asked about.
  bool IsReady(std::string_view placement) override {
    page.calls.push_back("ready " + std::string(placement));
    return std::find(page.readyPlacements.begin(), page.readyPlacements.end(), placement) != page.readyPlacements.end();
  }
  void Show(std::string_view placement, int show) override {
    page.lastShow = show;
    page.calls.push_back("show " + std::string(placement) + " #" + std::to_string(show));
  }
  // Hands the queue over and leaves an empty one behind; without the swap the next frame would
  // take the same events again.
  std::vector<Engine::PageAdsEvent> TakeEvents() override { return std::exchange(page.inbox, {}); }

 private:
  StandInPage& page;
};

class PageAdsServiceTest : public Testing::WorldTest {
 protected:
  StandInPage page;
  Recorder recorder{world};

  Engine::PageAdsService& Open() {
    auto& ads = world.System<Engine::AdsSystem>().Install<Engine::PageAdsService>(std::make_unique<StandInBridge>(page));
    ads.AddListener(recorder);
    return ads;
  }
  // Initialised by the page, with "Revive" ready, and showing it.
  Engine::PageAdsService& Showing() {
    Engine::PageAdsService& ads = Open();
    ads.Initialize("1234567", false);
    page.Say(Kind::Initialized);
    RunFrames(1);
    // Has to come before Show, which asks the page first and reports an error instead of showing
    // when the placement is not ready.
    page.readyPlacements = {"Revive"};
    ads.Show("Revive");
    page.calls.clear();
    return ads;
  }
  // Takes the recorder's notes and keeps those of ended ads, such as "2: finished Revive failed".
  // The other notes are lost, and a second call sees just what came after the first.
  Notes Finishes() {
    Notes finishes;
    for (const std::string& note : recorder.Take())
      if (note.find(": finished ") != std::string::npos) finishes.push_back(note);
    return finishes;
  }
};

TEST_F(PageAdsServiceTest, ThePageIsInitialisedAskedAndShownAndWhatItSaysArrivesWithTheNextFrame) {
  Engine::PageAdsService& ads = Open();
  EXPECT_TRUE(ads.IsSupported());
  ads.Initialize("1234567", true);
  ads.Initialize("7654321", false);
  EXPECT_EQ(page.calls, (Notes{"initialise 1234567 test"})) << "only the first initialisation counts";
  EXPECT_FALSE(ads.IsInitialized()) << "initialised once the page says so";
  page.Say(Kind::Initialized);
  page.Say(Kind::Loaded, "", "Revive");
  EXPECT_FALSE(ads.IsInitialized());
  RunFrames(1);
  EXPECT_TRUE(ads.IsInitialized());
  EXPECT_EQ(recorder.Take(), (Notes{"1: ready Revive"}));

  page.calls.clear();
  page.readyPlacements = {"Revive"};
  EXPECT_FALSE(ads.IsReady("video"));
  EXPECT_TRUE(ads.IsReady("Revive"));
  // Show asks the page once more by itself, which is why "ready Revive" stands twice in the calls:
  // once for IsReady above, once for this.
  ads.Show("Revive");
  EXPECT_EQ(page.calls, (Notes{"ready video", "ready Revive", "ready Revive", "show Revive #1"}));
  EXPECT_FALSE(ads.IsReady("Revive")) << "nothing is ready while an ad plays";
  EXPECT_EQ(page.calls.size(), 4u) << "and the page is not asked meanwhile";

  // Neither event names a placement, so the "Revive" in the notes comes from what the service
  // remembers of the show.
  page.Say(Kind::Started);
  page.Say(Kind::Finished, "finished");
  EXPECT_TRUE(recorder.Take().empty()) << "nothing reaches the listeners outside a frame";
  RunFrames(1);
  EXPECT_EQ(recorder.Take(), (Notes{"2: started Revive", "2: finished Revive finished"}));
  EXPECT_FALSE(ads.IsPlaying());
  EXPECT_TRUE(ads.IsReady("Revive"));
  ads.Show("Revive");
  EXPECT_EQ(page.calls.back(), "show Revive #2") << "each show has a number of its own";
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_FALSE(log.Contains("1234567")) << "the game identifier is a setting of the build, never logged";
}

TEST_F(PageAdsServiceTest, ShowingBeforeTheAdIsReadyReportsAnErrorAndLeavesThePageAlone) {
  Engine::PageAdsService& ads = Open();
  ads.Initialize("1234567", false);
  ads.Show("Revive");  // not initialised yet
  page.Say(Kind::Initialized);
  RunFrames(1);
  ads.Show("Revive");  // initialised, but the page has no ad
  RunFrames(1);
  EXPECT_EQ(recorder.Take(), (Notes{"1: error The placement \"Revive\" is not ready.",
                                    "2: error The placement \"Revive\" is not ready."}));
  // One "ready" for two shows: the first was turned down before the page was asked, the second
  // after the page said no.
  EXPECT_EQ(page.calls, (Notes{"initialise 1234567 live", "ready Revive"}));
  EXPECT_FALSE(ads.IsPlaying());
}

// A word the page may end an ad with and what should come of it: finish is the result the listener
// hears, logged whether a warning goes with it.
struct ResultCase {
  const char* name;
  const char* text;
  const char* finish;
  bool logged;
};
// GoogleTest prints a parameter through this; without it a failing case would be shown as raw
// bytes.
std::ostream& operator<<(std::ostream& out, const ResultCase& c) { return out << c.name; }

// Uses WithParamInterface because TestWithParam would bring in a second ::testing::Test base
// beside the fixture's own.
class PageAdResultTest : public PageAdsServiceTest, public ::testing::WithParamInterface<ResultCase> {};

// The page's three words are the service's three results; anything else is a page's mistake, and
// an ad that ended in a mistake paid nothing.
TEST_P(PageAdResultTest, ThePagesResultWordsMapToResultsAndAnyOtherWordIsAFailure) {
  Showing();
  page.Say(Kind::Finished, GetParam().text);
  RunFrames(1);
  EXPECT_EQ(Finishes(), (Notes{std::string("2: finished Revive ") + GetParam().finish}));
  if (GetParam().logged)
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (Notes{std::string("The page's ad object ended the ad \"Revive\" with the unknown result \"") +
                     GetParam().text + "\" (finished, skipped or failed were expected): it counts as failed"}));
  else
    EXPECT_TRUE(log.Lines().empty());
}

// The words are matched by exact case, so "Finished" is unknown. "undefined" is the text
// JavaScript makes of an argument left out. The lambda puts each name into the test's name, so
// names must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Results, PageAdResultTest,
                         ::testing::Values(ResultCase{"Finished", "finished", "finished", false},
                                           ResultCase{"Skipped", "skipped", "skipped", false},
                                           ResultCase{"Failed", "failed", "failed", false},
                                           ResultCase{"OtherCase", "Finished", "failed", true},
                                           ResultCase{"NoArgument", "undefined", "failed", true},
                                           ResultCase{"Empty", "", "failed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// However the page mishandles its callbacks, the ad ends exactly once, and what was wrong is said.
TEST_F(PageAdsServiceTest, CallbacksCalledTwiceOrAfterTheEndAreLoggedAndIgnored) {
  Showing();
  // The five events are taken in order within one frame: the first start and the first end count,
  // and the other three draw one warning each.
  page.Say(Kind::Started);
  page.Say(Kind::Started);
  page.Say(Kind::Finished, "skipped");
  page.Say(Kind::Finished, "finished");
  page.Say(Kind::Started);
  RunFrames(1);
  EXPECT_EQ(recorder.Take(), (Notes{"2: started Revive", "2: finished Revive skipped"}));
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (Notes{"The page's ad object reported the start of the ad \"Revive\" twice: ignored",
                   "The page's ad object reported the end (\"finished\") of an ad that had already ended: ignored",
                   "The page's ad object reported the start of an ad that had already ended: ignored"}));
}

TEST_F(PageAdsServiceTest, AnAdThePageNeverEndsFailsOnceAtTheTimeoutAndItsLateEndIsIgnored) {
  Engine::PageAdsService& ads = Showing();
  page.Say(Kind::Started);
  // 120 - 1 = 119 seconds, so the ad still plays; the 1.5 seconds run next bring it to 120.5, past
  // the limit.
  RunSeconds(Engine::PageAdsService::ShowTimeoutSeconds - 1);
  EXPECT_TRUE(Finishes().empty());
  EXPECT_TRUE(ads.IsPlaying());
  RunSeconds(1.5);
  EXPECT_EQ(Finishes().size(), 1u);
  EXPECT_FALSE(ads.IsPlaying());
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (Notes{"The page's ad object did not end the ad \"Revive\" within 120 seconds: it counts as failed"}));

  // Cleared so that the count below covers the late end alone. The 200 seconds outlast another
  // whole timeout, so an ad failed twice would show up in Finishes.
  log.Clear();
  page.Say(Kind::Finished, "finished");
  RunSeconds(200);
  EXPECT_TRUE(Finishes().empty()) << "the late finish pays nothing";
  EXPECT_EQ(log.Count(LogLevel::Warning,
                      "The page's ad object reported the end (\"finished\") of an ad that had already ended: ignored"),
            1);
}

TEST_F(PageAdsServiceTest, ThrowsOfThePageAreLoggedAndCountAsFailuresOrAsNotReady) {
  Engine::PageAdsService& ads = Showing();
  // A failed show ends the ad with the next frame instead of at the timeout, and frees the
  // service: the page still lists "Revive", so it is ready again.
  page.Say(Kind::ShowFailed, "ads is not defined");
  RunFrames(1);
  EXPECT_EQ(Finishes(), (Notes{"2: finished Revive failed"}));
  EXPECT_TRUE(ads.IsReady("Revive")) << "the next tap may try again";

  // The readiness waits ask every half second; a page that throws the same each time is logged once.
  for (const char* message : {"no network", "no network", "no network", "timed out"})
    page.inbox.push_back({.kind = Kind::ReadyFailed, .placement = "rewardedVideo", .text = message});
  RunFrames(1);
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (Notes{"The page's ad object failed to show the ad \"Revive\" (ads is not defined): it counts as failed"}));
  EXPECT_EQ(log.Texts(LogLevel::Warning),
            (Notes{"The page's ad object failed to say whether an ad is ready for \"rewardedVideo\" (no network): "
                   "it counts as not ready",
                   "The page's ad object failed to say whether an ad is ready for \"rewardedVideo\" (timed out): "
                   "it counts as not ready"}));
}

TEST_F(PageAdsServiceTest, APageThatCannotInitialiseOrLacksAFunctionOffersNoAds) {
  Engine::PageAdsService& ads = Open();
  ads.Initialize("1234567", false);
  page.Say(Kind::InitializeFailed, "the network's script did not load");
  RunFrames(1);
  EXPECT_FALSE(ads.IsInitialized());
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (Notes{"The page's ad object did not initialise (the network's script did not load): no ads are offered"}));

  log.Clear();
  // Set before the second service is opened, so that one meets the lacking object from the start.
  // Opening, initialising and asking for readiness log the problem once between them.
  page.problem = "it has no show function";
  page.calls.clear();
  Engine::PageAdsService& lacking = Open();
  EXPECT_FALSE(lacking.IsSupported());
  lacking.Initialize("1234567", false);
  EXPECT_FALSE(lacking.IsReady("Revive"));
  EXPECT_TRUE(page.calls.empty()) << "an object without its functions is never called";
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (Notes{"The page's ad object cannot serve ads (it has no show function): no ads are offered"}));
}

}  // namespace
