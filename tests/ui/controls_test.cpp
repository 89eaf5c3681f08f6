/*
 * Presses real buttons in a small world and checks what the controls raise, store and show. The
 * fixture's hub writes each event it hears into a journal, so a test can compare both the events
 * and their order. Make builds a control under a canvas, and ButtonOf finds the button to press.
 * Tests clear the journal or the log before a step when earlier entries would mix with its own.
 * The last two tests run frames instead, for components that work over time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/event_manager.h"
#include "platform/audio/global_volume.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings_store.h"
#include "platform/text/icons.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "support/temp_dir.h"
#include "support/world_fixture.h"
#include "ui/anchored_position_lock.h"
#include "ui/close_button.h"
#include "ui/home_button.h"
#include "ui/market_button.h"
#include "ui/market_close_button.h"
#include "ui/mute_music_button.h"
#include "ui/play_button.h"
#include "ui/popup.h"
#include "ui/popup_screen.h"
#include "ui/show_fps.h"

namespace {

using Journal = std::vector<std::string>;

// Empty subclasses, so the tests meet only the behaviour of the base classes.
class ScreenOfItsOwn : public PopupScreen {};
class PlainPopup : public Popup {};

// A hub that notes what the controls raise, and controls made as the screens make them: an image,
// a button and the control's component on one object.
class ControlsTest : public Testing::WorldTest {
 protected:
  void SetUp() override {
    EventManager& hub = world.CreateObject("EventManager").AddComponent<EventManager>();
    Note(hub.ButtonClicked, "ButtonClicked");
    Note(hub.SessionStart, "SessionStart");
    Note(hub.ReturnToMenu, "ReturnToMenu");
    Note(hub.MarketClose, "MarketClose");
    // MarketOpen passes on the screen it came from, so it needs a handler of its own instead of
    // Note. Tag 99 stays clear of the tags 0 to 3 that Note has handed out.
    hub.MarketOpen.Subscribe(Engine::HandlerKey::Tagged(this, 99), [this](PopupScreen* from) {
      journal.push_back(from == screen ? "MarketOpen from its screen" : "MarketOpen");
    });
    screen = &world.CreateObject("Screen").AddComponent<ScreenOfItsOwn>();
    canvas = &world.CreateObject("Canvas");
    canvas->AddComponent<Engine::Canvas>();
  }

  // Builds a control with the parts it works with already on its object. The author callback sets
  // fields inside the same Build call, and tests rely on that: the mute test expects the authored
  // sprite on the image as soon as Make returns. Without a callback the fields keep their
  // defaults.
  template <class Control>
  Control& Make(const std::function<void(Control&)>& author = nullptr) {
    Engine::SceneObject* made = nullptr;
    Control* control = nullptr;
    world.Build([&] {
      made = &world.CreateObject("Control", &canvas->GetTransform());
      made->AddComponent<Engine::RectTransform>();
      made->AddComponent<Engine::Image>();
      made->AddComponent<Engine::Button>();
      control = &made->AddComponent<Control>();
      if (author) author(*control);
    });
    return *control;
  }
  // The control must sit on an object with a button, as Make gives it; the result is dereferenced
  // unchecked.
  static Engine::Button& ButtonOf(Engine::Component& control) {
    return *control.Object().GetComponent<Engine::Button>();
  }

  Journal journal;
  PopupScreen* screen = nullptr;
  Engine::SceneObject* canvas = nullptr;  // a control reacts only inside a shown interface

 private:
  // Each call takes the next tag, so handlers that share the fixture as owner still have distinct
  // keys.
  void Note(Engine::EventList<EventManager>& list, std::string name) {
    list.Subscribe(Engine::HandlerKey::Tagged(this, tag++), [this, name] { journal.push_back(name); });
  }
  int tag = 0;
};

// Whatever a control does, the click sounds first, once, however often it was shown and hidden.
TEST_F(ControlsTest, APressSoundsOnceThenActsAfterShowingAndHidingAgain) {
  struct Case {
    const char* control;
    std::function<Engine::Component&()> make;
    std::string action;
    int boundWhileHidden;  // the sound, and the action of a control that binds it for its life
  };
  // Each control is made only when its turn comes. The lambdas spell out their return type because
  // a deduced one would drop the reference and return a value.
  const Case cases[] = {
      {"PlayButton", [&]() -> Engine::Component& { return Make<PlayButton>(); }, "SessionStart", 2},
      {"HomeButton", [&]() -> Engine::Component& { return Make<HomeButton>(); }, "ReturnToMenu", 2},
      {"MarketCloseButton", [&]() -> Engine::Component& { return Make<MarketCloseButton>(); }, "MarketClose", 1},
      {"MarketButton",
       [&]() -> Engine::Component& { return Make<MarketButton>([&](MarketButton& b) { b.parentPopup = screen; }); },
       "MarketOpen from its screen", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    Engine::Component& control = c.make();
    // If showing bound a handler again without hiding having released it, these rounds would pile
    // handlers up, and one press would leave more than two entries in the journal.
    for (int i = 0; i < 3; ++i) {
      control.Object().SetActive(false);
      control.Object().SetActive(true);
    }
    journal.clear();
    ButtonOf(control).Press();
    EXPECT_EQ(journal, (Journal{"ButtonClicked", c.action}));
    EXPECT_EQ(ButtonOf(control).OnClick.HandlerCount(), 2);

    // Hiding removes only what was bound on showing. PlayButton keeps both handlers, while
    // MarketCloseButton goes from two to one because its action is released.
    control.Object().SetActive(false);
    EXPECT_EQ(ButtonOf(control).OnClick.HandlerCount(), c.boundWhileHidden);
    journal.clear();
    ButtonOf(control).Press();
    EXPECT_TRUE(journal.empty()) << "a hidden control neither sounds nor acts";
  }
}

TEST_F(ControlsTest, ACloseControlConfirmsOrCancelsItsPopup) {
  for (const bool confirm : {true, false}) {
    SCOPED_TRACE(confirm ? "confirming" : "cancelling");
    auto& popup = world.CreateObject("Popup").AddComponent<PlainPopup>();
    int confirmed = 0;
    // Counts how often Result is raised. The handler refers to a local of this round, which holds
    // because closing the popup drops the handler, as the last check confirms.
    popup.Result.Subscribe(Engine::HandlerKey::Tagged(this, 0), [&] { ++confirmed; });
    CloseButton& close = Make<CloseButton>([&](CloseButton& b) {
      b.popupToClose = &popup;
      b.performResult = confirm;
    });
    // The journal would otherwise still hold the click of the round before.
    journal.clear();
    ButtonOf(close).Press();
    EXPECT_EQ(journal, Journal{"ButtonClicked"});
    EXPECT_EQ(confirmed, confirm ? 1 : 0);
    EXPECT_FALSE(popup.Object().ActiveSelf());
    EXPECT_EQ(popup.Result.HandlerCount(), 0) << "closed either way, the popup forgets what it held";
  }
}

TEST_F(ControlsTest, ACloseControlWithoutItsPopupOnlySoundsAndSaysSo) {
  // No callback, so popupToClose is left unset and the error is logged while the control is being
  // made.
  CloseButton& close = Make<CloseButton>();
  EXPECT_EQ(log.Texts(Engine::LogLevel::Error),
            std::vector<std::string>{"CloseButton has no popup to close when shown"});
  ButtonOf(close).Press();
  EXPECT_EQ(journal, Journal{"ButtonClicked"});
  // Cleared so that the message logged on hiding is compared alone, without the one from showing.
  log.Clear();
  close.Object().SetActive(false);
  EXPECT_EQ(log.Texts(Engine::LogLevel::Error),
            std::vector<std::string>{"CloseButton has no popup to close when hidden"});
}

// The volume and the look follow the stored choice, from the moment a control is made.
TEST_F(ControlsTest, TheMuteChoiceIsStoredAndShownByTheNextControl) {
  Testing::TempDir folder;
  auto& store = world.EmplaceAppState<Engine::SettingsStore>(Engine::SettingsStore::PathIn(folder.Path()));
  // Four different ids, so that a sprite used in the wrong state shows up as a mismatch.
  const Engine::SpriteId on{1}, onPressed{2}, off{3}, offPressed{4};
  auto make = [&] {
    MuteMusicButton& mute = Make<MuteMusicButton>([&](MuteMusicButton& b) {
      b.onSprite = on;
      b.onSpritePressed = onPressed;
      b.offSprite = off;
      b.offSpritePressed = offPressed;
      b.icon = &world.CreateObject("Icon").AddComponent<Engine::Label>();
    });
    return std::pair<MuteMusicButton*, Engine::Image*>(&mute, mute.Object().GetComponent<Engine::Image>());
  };
  auto [first, firstImage] = make();
  EXPECT_TRUE(first->IsOn());
  EXPECT_EQ(world.AppState<Engine::GlobalVolume>().Volume(), 1);
  EXPECT_EQ(firstImage->Sprite(), on);

  ButtonOf(*first).Press();
  EXPECT_FALSE(first->IsOn());
  EXPECT_EQ(world.AppState<Engine::GlobalVolume>().Volume(), 0);
  EXPECT_EQ(firstImage->Sprite(), off);
  EXPECT_EQ(firstImage->PressedSprite(), offPressed);
  EXPECT_EQ(first->icon->Text(), Engine::Icons::SoundOff);
  // A second store opened on the same file shows what has reached the disk, not what the first one
  // holds in memory.
  EXPECT_EQ(Engine::SettingsStore(store.FilePath()).GetInt(MuteMusicButton::MusicMutedPref), 1) << "written at once";
  EXPECT_EQ(journal, Journal{"ButtonClicked"});

  // A later scene's control, with the volume reset behind its back, shows and applies the choice.
  world.AppState<Engine::GlobalVolume>().SetVolume(1);
  auto [second, secondImage] = make();
  EXPECT_FALSE(second->IsOn());
  EXPECT_EQ(world.AppState<Engine::GlobalVolume>().Volume(), 0);
  EXPECT_EQ(secondImage->Sprite(), off);
  EXPECT_EQ(second->icon->Text(), Engine::Icons::SoundOff);

  // Called directly, without a press, starting from the muted state the control took over from the
  // store.
  second->Toggle();
  EXPECT_EQ(world.AppState<Engine::GlobalVolume>().Volume(), 1);
  EXPECT_EQ(secondImage->PressedSprite(), onPressed);
  EXPECT_EQ(second->icon->Text(), Engine::Icons::SoundOn);
  // The stored number is the opposite of IsOn: 1 while muted, 0 while sounding.
  EXPECT_EQ(store.GetInt(MuteMusicButton::MusicMutedPref), 0);
}

TEST_F(ControlsTest, TheFrameRateShowsFiftyAfterEveryFifthFrameOfTwoHundredths) {
  auto& label = world.CreateObject("Fps").AddComponent<Engine::Label>();
  label.Object().AddComponent<ShowFPS>().fpsText = &label;
  for (int round = 0; round < 3; ++round) {
    // A marker no frame rate could produce, so that any write to the label shows, even one
    // repeating the last reading.
    label.SetText("seen");
    RunFrames(4, 0.02f);
    EXPECT_EQ(label.Text(), "seen") << "unchanged between the fifth frames";
    // The fifth frame completes 0.1 seconds: 5 / 0.1 gives 50. Repeating the round shows that the
    // count starts afresh after each reading.
    RunFrames(1, 0.02f);
    EXPECT_EQ(label.Text(), "50");
  }
  // Five frames in 0.2 seconds give 25. An average over all 20 frames so far would be 20 / 0.5 =
  // 40, so the reading covers the latest five only.
  RunFrames(5, 0.04f);
  EXPECT_EQ(label.Text(), "25");
}

TEST_F(ControlsTest, ALockedElementIsBackInPlaceBeforeTheFrameIsDrawn) {
  Engine::SceneObject& element = world.CreateObject("Element");
  auto& rect = element.AddComponent<Engine::RectTransform>();
  // Set before the lock is added, since this is the position the lock is expected to hold.
  rect.SetAnchoredPosition({30, -40});
  element.AddComponent<AnchoredPositionLock>();
  // A tween moving the element would run between the frame's Update and LateUpdate.
  struct Mover : Engine::Component {
    void Update(float) override {
      auto* r = Object().GetComponent<Engine::RectTransform>();
      r->SetAnchoredPosition(r->AnchoredPosition() + Engine::Vec2(0, 10));
    }
  };
  element.AddComponent<Mover>();
  // Without the lock, three moves of 10 would leave y at -10 instead of -40.
  RunFrames(3);
  EXPECT_EQ(rect.AnchoredPosition(), Engine::Vec2(30, -40));
}

}  // namespace
