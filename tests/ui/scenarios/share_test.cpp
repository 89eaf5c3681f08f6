#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/shared_replay.h"
#include "core/road_seed.h"
#include "platform/log.h"
#include "replay/last_run_replay.h"
#include "replay/replay_code.h"
#include "scoring/score_manager.h"
#include "ui/brief_notice.h"
#include "ui/scenarios/screen_flow_fixture.h"
#include "ui/share_button.h"

namespace {

using namespace Testing::Paths;

constexpr const char* Share = "UIManager/PostGamePopup/Controls/ShareButton";
constexpr const char* ShareNote = "UIManager/PostGamePopup/ShareNotice";
constexpr const char* Link = "http://127.0.0.1:8080/#replay=";

// A recorder that kept nothing, as before any run has ended.
class NothingKept : public LastRunReplay {
 public:
  std::optional<Replay> LastRun() override { return std::nullopt; }
};

// SHARE on the post-game screen of a run of two turns.
class ShareTest : public Testing::ScreenFlowTest {
 protected:
  void FallAfterTwoTurns() {
    UseEvenRoad();
    Launch();
    Play(StartPlay);
    Tap();
    TurnAt(0);
    TurnAt(0);
    ASSERT_TRUE(RunUntilDead(10));
    while (!Shown(PostGame)) backend.Step();
  }
  std::string Note() const { return ComponentAt<BriefNotice>(ShareNote)->Shown(); }
};

// The link is the data's page address with the run's code in the fragment, and the code gives
// back the run; the note says so and goes by itself.
TEST_F(ShareTest, CopiesALinkToTheRunAndSaysSoForAMoment) {
  FallAfterTwoTurns();
  Engine::LogCapture log;
  Press(Share);
  const std::string copied = backend.Clipboard().Text();
  ASSERT_EQ(copied.rfind(Link, 0), 0u) << copied;
  const ReplayCode::Decoded decoded = ReplayCode::Decode(copied.substr(std::string(Link).size()));
  ASSERT_TRUE(decoded.replay) << decoded.error;
  EXPECT_EQ(decoded.replay->roadSeed, RoadSeed::OfCurrentRoad());
  EXPECT_EQ(decoded.replay->score, ScoreManager::Instance()->CurrentScoreWholeSession());
  EXPECT_GT(decoded.replay->score, 0);
  EXPECT_EQ(Note(), ShareButton::CopiedText);
  EXPECT_TRUE(Shown(PostGame)) << "the screen stays";
  EXPECT_TRUE(log.Lines().empty());

  backend.RunSeconds(ComponentAt<BriefNotice>(ShareNote)->showSeconds + 0.1);
  EXPECT_EQ(Note(), "");
}

// What could not be copied, or not written at all, is said on the screen and in one log line.
TEST_F(ShareTest, AClipboardThatRefusesOrARunNotKeptIsSaidOnTheScreen) {
  FallAfterTwoTurns();
  Engine::LogCapture log;
  backend.Clipboard().RefuseWith("Write permission denied.");
  Press(Share);
  EXPECT_EQ(Note(), ShareButton::NotCopiedText);
  EXPECT_EQ(log.Texts(Engine::LogLevel::Warning),
            std::vector<std::string>{"Could not copy the replay link: Write permission denied."});

  world.AppState<LastRunReplay::Slot>().Install<NothingKept>();
  backend.Clipboard().RefuseWith("");
  Press(Share);
  EXPECT_EQ(Note(), ShareButton::NothingText);
  EXPECT_EQ(backend.Clipboard().Text(), "") << "nothing was copied";
  EXPECT_EQ(log.Texts(Engine::LogLevel::Warning).back(), "No run has been kept to share");
}

// A link the app could not play is said over the start screen, which works as ever, and the note
// goes by itself.
TEST_F(ShareTest, ALinkThatCannotBePlayedIsSaidOnTheStartScreen) {
  beforeScene = [this] {
    world.EmplaceAppState<BriefNotice::AtStart>(NoteOfRefusedCode("Replay code is damaged (checksum does not match)"));
  };
  Launch();
  const BriefNotice& note = *ComponentAt<BriefNotice>("UIManager/Notice");
  EXPECT_EQ(note.Shown(), "REPLAY CODE IS DAMAGED");
  EXPECT_EQ(TextAt("UIManager/Notice/Pill/Face/Detail"), "Checksum does not match");
  EXPECT_TRUE(Shown(StartScreen));
  backend.RunSeconds(2 * note.showSeconds + 0.1);
  EXPECT_EQ(note.Shown(), "");
  Play(StartPlay);
  EXPECT_FALSE(Shown(StartScreen)) << "PLAY still plays";

  const BriefNotice::AtStart plain = NoteOfRefusedCode("Replay code is empty");
  EXPECT_EQ(plain.title, "REPLAY CODE IS EMPTY");
  EXPECT_EQ(plain.detail, "");
}

}  // namespace
