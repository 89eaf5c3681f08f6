#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ads/ads_system.h"
#include "platform/ads/local_ads_service.h"
#include "ads_notes.h"
#include "support/world_fixture.h"

namespace {

using Engine::AdResult;
using Testing::Notes;
using Recorder = Testing::AdsNotes;

class LocalAdsServiceTest : public Testing::WorldTest {
 protected:
  // Half a second to load and two to play: 30 and 120 frames at 60 a second. On the screen, b's
  // break holds its close back for a second.
  Engine::LocalAdsService& ads = world.System<Engine::AdsSystem>().Install<Engine::LocalAdsService>(
      Engine::LocalAdsSettings{.placements = {"a", "b"},
                               .loadSeconds = 0.5,
                               .playSeconds = 2,
                               .unrewardedPlacements = {"b"},
                               .unrewardedCloseSeconds = 1});
  Recorder recorder{world};

  void SetUp() override { ads.AddListener(recorder); }
};

TEST_F(LocalAdsServiceTest, LoadsPlaysAndReloadsOnTheFrameClock) {
  RunFrames(60);
  EXPECT_FALSE(ads.IsReady("a")) << "nothing loads before initialisation";
  EXPECT_TRUE(recorder.Take().empty());

  ads.Initialize("1234567", false);
  EXPECT_TRUE(ads.IsInitialized());
  RunFrames(29);
  EXPECT_FALSE(ads.IsReady("a"));
  RunFrames(1);
  EXPECT_EQ(recorder.Take(), (Notes{"90: ready a", "90: ready b"}));
  EXPECT_TRUE(ads.IsReady("a"));
  EXPECT_FALSE(ads.IsReady("c")) << "only the placements of the settings exist";

  ads.Show("b");
  EXPECT_TRUE(recorder.Take().empty()) << "notifications come from the frame, not from the call";
  EXPECT_FALSE(ads.IsReady("a")) << "nothing is ready while an ad plays";
  RunFrames(119);
  EXPECT_EQ(recorder.Take(), (Notes{"91: started b"}));
  RunFrames(1);
  EXPECT_EQ(recorder.Take(), (Notes{"210: finished b finished"}));
  EXPECT_FALSE(ads.IsReady("b")) << "the next ad loads first";
  EXPECT_TRUE(ads.IsReady("a")) << "each placement loads on its own";
  RunFrames(30);
  EXPECT_EQ(recorder.Take(), (Notes{"240: ready b"}));
}

TEST_F(LocalAdsServiceTest, ScriptedResultsComeFirstInOrderThenTheSettingsResult) {
  ads.Initialize("1234567", true);
  ads.ScriptResult(AdResult::Skipped);
  ads.ScriptResult(AdResult::Failed);
  Notes finishes;
  for (int i = 0; i < 3; ++i) {
    RunSeconds(0.5);
    ASSERT_TRUE(ads.IsReady("a"));
    ads.Show("a");
    RunSeconds(2);
    for (const std::string& note : recorder.Take())
      if (note.find("finished") != std::string::npos) finishes.push_back(note.substr(note.find(' ') + 1));
  }
  EXPECT_EQ(finishes, (Notes{"finished a skipped", "finished a failed", "finished a finished"}));
}

TEST_F(LocalAdsServiceTest, ShowingWhatIsNotReadyReportsAnErrorAndPlaysNothing) {
  ads.Initialize("1234567", false);
  ads.Show("a");
  RunFrames(1);
  EXPECT_EQ(recorder.Take(), (Notes{"1: error The placement \"a\" is not ready."}));
  RunSeconds(0.5);
  recorder.Take();
  ads.Show("c");
  RunSeconds(3);
  EXPECT_EQ(recorder.Take(), (Notes{"32: error The placement \"c\" is not ready."}));
  EXPECT_FALSE(ads.IsPlaying());
}

// The game identifier is a setting of the build and must never reach the log.
TEST_F(LocalAdsServiceTest, TheGameIdentifierIsNeverLogged) {
  ads.Initialize("7654321", false);
  RunSeconds(0.5);
  ads.Show("a");
  ads.Show("a");
  RunSeconds(3);
  EXPECT_FALSE(log.Contains("7654321"));
}

// A listener that removes another during a notification: the removed one hears nothing more,
// since it may be destroyed by then; one added during it hears from the next notification on.
TEST_F(LocalAdsServiceTest, ListenersChangedDuringANotificationCountFromThenOn) {
  Recorder removed{world}, added{world};
  struct Remover : Recorder {
    Remover(const Engine::World& w, Engine::AdsService& s, Recorder& r, Recorder& a)
        : Recorder(w), service(s), toRemove(r), toAdd(a) {}
    void OnAdReady(std::string_view placement) override {
      Recorder::OnAdReady(placement);
      service.RemoveListener(toRemove);
      service.AddListener(toAdd);
    }
    Engine::AdsService& service;
    Recorder& toRemove;
    Recorder& toAdd;
  } remover{world, ads, removed, added};
  ads.RemoveListener(recorder);
  ads.AddListener(remover);
  ads.AddListener(removed);
  ads.AddListener(remover);  // already there: still once
  EXPECT_EQ(ads.ListenerCount(), 2);

  ads.Initialize("1234567", false);
  RunSeconds(0.5);
  EXPECT_EQ(remover.Take(), (Notes{"30: ready a", "30: ready b"}));
  EXPECT_TRUE(removed.Take().empty());
  EXPECT_EQ(added.Take(), (Notes{"30: ready b"}));
}

// Records what the service asks of the screen, and closes the break when a test says.
struct FakePresenter : Engine::AdBreakPresenter {
  std::vector<std::string> opened;
  double shownElapsed = -1;
  bool open = false;
  Engine::Function<void()> close;
  void Open(const Engine::AdBreak& adBreak, Engine::Function<void()> closed) override {
    opened.push_back(adBreak.placement + (adBreak.rewarded ? " rewarded" : " after " + std::to_string(adBreak.closableAfter)));
    close = std::move(closed);
    open = true;
  }
  void Show(double elapsed) override { shownElapsed = elapsed; }
  void Dismiss() override { open = false; }
};

// On the screen an ad never ends by itself: the close ends it, as a skip before its two seconds
// and as the planned result after. A close the break holds back is not taken, and a scripted skip
// or failure stays one however long the player watches.
TEST_F(LocalAdsServiceTest, WithAPresenterTheCloseEndsTheAd) {
  auto& presenter = world.System<Engine::AdsSystem>().InstallPresenter<FakePresenter>();
  ads.Initialize("1234567", false);
  RunSeconds(0.5);
  recorder.Take();
  const auto closeAt = [&](const char* placement, double seconds) {
    ads.Show(placement);
    RunSeconds(seconds);
    if (presenter.close) presenter.close();
    RunFrames(1);
    RunSeconds(0.5);  // its placement loads again
  };

  closeAt("a", 10);
  closeAt("a", 1.5);
  closeAt("b", 0.5);  // held back: the ad plays on
  EXPECT_TRUE(ads.IsPlaying());
  presenter.close();
  RunFrames(1);
  RunSeconds(0.5);
  ads.ScriptResult(AdResult::Skipped);
  closeAt("a", 10);
  ads.ScriptResult(AdResult::Failed);
  presenter.close = nullptr;
  closeAt("a", 2);
  Notes finishes;
  for (const std::string& note : recorder.Take())
    if (note.find("finished") != std::string::npos) finishes.push_back(note.substr(note.find(' ') + 1));
  EXPECT_EQ(finishes, (Notes{"finished a finished", "finished a skipped", "finished b skipped", "finished a skipped",
                             "finished a failed"}));
  EXPECT_EQ(presenter.opened, (Notes{"a rewarded", "a rewarded", "b after 1.000000", "a rewarded"}))
      << "a failing ad never opens a break";
  EXPECT_FALSE(presenter.open);
}

TEST(AdsSystemTest, ABareWorldGetsALocalServiceAndReplacingOneWithListenersIsLogged) {
  Engine::LogCapture log;
  Engine::World world;
  Engine::AdsSystem& system = world.System<Engine::AdsSystem>();
  EXPECT_FALSE(system.HasService());
  Engine::AdsService& first = system.Service();
  EXPECT_NE(dynamic_cast<Engine::LocalAdsService*>(&first), nullptr);
  Recorder recorder{world};
  first.AddListener(recorder);
  system.Install<Engine::LocalAdsService>();
  EXPECT_EQ(log.Texts(Engine::LogLevel::Warning),
            (std::vector<std::string>{"The ads service was replaced with 1 listeners registered; they hear nothing more"}));
}

}  // namespace
