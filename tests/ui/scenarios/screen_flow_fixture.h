#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/game_app.h"
#include "core/event_manager.h"
#include "core/scenarios/player_scene_fixture.h"
#include "core/session_quests.h"
#include "game/game_scene.h"
#include "platform/scene/scene_object.h"
#include "platform/storage/settings_store.h"
#include "platform/ui/graphic.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/temp_dir.h"
#include "ui/ui_manager.h"

namespace Testing {

using Journal = std::vector<std::string>;

// Where the screens' elements are, as a player finds them.
namespace Paths {
inline constexpr const char* StartScreen = "UIManager/StartPopup";
inline constexpr const char* StartPlay = "UIManager/StartPopup/Controls/PlayButton";
inline constexpr const char* StartMarket = "UIManager/StartPopup/Controls/MarketButton";
inline constexpr const char* StartBest = "UIManager/StartPopup/Title/BestScore/Figure";
inline constexpr const char* StartCoins = "UIManager/StartPopup/Header/Coins/Figure";
inline constexpr const char* Overlay = "UIManager/GameOverlay";
inline constexpr const char* OverlayScore = "UIManager/GameOverlay/Score";
inline constexpr const char* TapToPlay = "UIManager/GameOverlay/TapToPlay";
inline constexpr const char* DangeroadIcon = "UIManager/GameOverlay/DangeroadIcon";
inline constexpr const char* Notice = "UIManager/GameOverlay/Notification";
inline constexpr const char* PostGame = "UIManager/PostGamePopup";
inline constexpr const char* PostGamePanel = "UIManager/PostGamePopup/Panel";
inline constexpr const char* PostGameScore = "UIManager/PostGamePopup/Panel/Score";
inline constexpr const char* PostGameCoins = "UIManager/PostGamePopup/Panel/Coins";
inline constexpr const char* NewBest = "UIManager/PostGamePopup/Panel/NewBest";
inline constexpr const char* LeaderBoardLine = "UIManager/PostGamePopup/Panel/LeaderBoard";
inline constexpr const char* DoubleCoins = "UIManager/PostGamePopup/Panel/AdsButton";
inline constexpr const char* PostGamePlay = "UIManager/PostGamePopup/Controls/PlayButton";
inline constexpr const char* Home = "UIManager/PostGamePopup/Controls/HomeButton";
inline constexpr const char* PostGameMarket = "UIManager/PostGamePopup/Controls/MarketButton";
inline constexpr const char* Market = "UIManager/MarketPopup";
inline constexpr const char* MarketClose = "UIManager/MarketPopup/Header/CloseButton";
inline constexpr const char* MarketCoins = "UIManager/MarketPopup/Header/Coins/Figure";
inline constexpr const char* SecondChance = "UIManager/Dimming/SecondChancePopup";
inline constexpr const char* SecondChanceClose = "UIManager/Dimming/SecondChancePopup/Panel/CloseButton";
inline constexpr const char* SecondLoss = "UIManager/Dimming/SecondLossPopup";
inline constexpr const char* SecondLossClose = "UIManager/Dimming/SecondLossPopup/Panel/CloseButton";
// The local ads service's break, over every screen while an ad plays.
inline constexpr const char* AdBreak = "AdBreak";
inline constexpr const char* AdBreakClose = "AdBreak/ClosePlace/CloseButton";
inline constexpr const char* QuestsDialog = "UIManager/Dimming/QuestsPopup";
inline constexpr const char* QuestsClose = "UIManager/Dimming/QuestsPopup/Panel/CloseButton";
}  // namespace Paths

// The real game as the app starts it, on a data folder of the test's own, played through taps
// at the screen rects of its controls. The hub's announcements are noted from the launch on.
class ScreenFlowTest : public PlayerSceneTest {
 protected:
  TempDir saves;

  // A value the player's settings file holds before the launch.
  void StoreSetting(std::string_view key, int value) {
    Engine::SettingsStore(Engine::SettingsStore::PathIn(saves.Path())).SetInt(key, value);
  }
  // A player past the tutorial: every run loads the quests.
  void SkipTutorial() { StoreSetting(GameManager::TimesTutorialShownPref, GameManager::LastTutorialShowing + 1); }

  // Run by Launch between the app's preparations and the scene: a stand-in for a service, say.
  std::function<void()> beforeScene;

  // The app's launch and its first frame.
  void Launch() {
    OpenSettings(world, saves.Path());
    PrepareGame(world, data);
    if (beforeScene) beforeScene();
    world.LoadScene(Game::GameSceneName);
    EventManager& hub = *EventManager::Instance();
    Hear(hub.ButtonClicked, "ButtonClicked");
    Hear(hub.SessionStart, "SessionStart");
    Hear(hub.SessionEnd, "SessionEnd");
    Hear(hub.SessionEnded, "SessionEnded");
    Hear(hub.ReturnToMenu, "ReturnToMenu");
    Hear(hub.MarketOpen, "MarketOpen");
    Hear(hub.MarketClose, "MarketClose");
    Hear(hub.PostGamePopupShown, "PostGamePopupShown");
    Hear(hub.PostGamePopupTransitionStart, "PostGamePopupTransitionStart");
    backend.Step();
  }
  // A play control's tap reloads the scene at its frame's end; the next frame starts the run's.
  void Play(const char* control) {
    Press(control);
    backend.Step();
  }
  // The same for a run with quests, whose popup the player closes before the first tap.
  void PlayPastQuests(const char* control) {
    Play(control);
    Press(Paths::QuestsClose);
  }

  // The element at a path of names from the canvas down; null when there is none.
  Engine::SceneObject* Find(std::string_view path) const {
    std::vector<std::string> names;
    std::stringstream parts{std::string(path)};
    for (std::string name; std::getline(parts, name, '/');) names.push_back(name);
    Engine::SceneObject* at = nullptr;
    for (Engine::SceneObject* root : world.RootObjects())
      if (!root->IsDestroying() && root->Name() == names.front()) at = root;
    for (std::size_t i = 1; at && i < names.size(); ++i) {
      Engine::SceneObject* next = nullptr;
      for (Engine::SceneObject* child : at->Children())
        if (child->Name() == names[i]) next = child;
      at = next;
    }
    return at;
  }
  bool Shown(std::string_view path) const {
    const Engine::SceneObject* element = Find(path);
    return element && element->ActiveInHierarchy();
  }
  std::string TextAt(std::string_view path) const {
    const Engine::SceneObject* element = Find(path);
    const Engine::Label* label = element ? element->GetComponent<Engine::Label>() : nullptr;
    return label ? label->Text() : "(no label at " + std::string(path) + ")";
  }
  template <class T>
  T* ComponentAt(std::string_view path) const {
    Engine::SceneObject* element = Find(path);
    return element ? element->GetComponent<T>() : nullptr;
  }

  // A tap in the next frame at the middle of an element as it stands on the screen.
  void TapOn(std::string_view path) {
    const Engine::SceneObject* element = Find(path);
    ASSERT_TRUE(element && element->ActiveInHierarchy()) << path << " is not on the screen";
    backend.TapAt(element->GetComponent<Engine::RectTransform>()->ScreenRect().Center());
    backend.Step();
  }
  // The same for a control: the tap must reach it, not something drawn over it.
  void Press(std::string_view path) {
    const Engine::SceneObject* element = Find(path);
    ASSERT_TRUE(element && element->ActiveInHierarchy()) << path << " is not on the screen";
    const Engine::Vec2 centre = element->GetComponent<Engine::RectTransform>()->ScreenRect().Center();
    const Engine::Graphic* hit = world.System<Engine::UISystem>().HitTest(centre);
    ASSERT_TRUE(hit && IsWithin(hit->Object(), *element))
        << "a tap at " << path << " lands on " << (hit ? hit->Object().Name() : "nothing");
    TapOn(path);
  }

  bool QuestsLoaded() const {
    const SessionQuests* quests = SessionQuests::Instance();
    return quests && quests->IsInitialized();
  }
  float Delay() const { return data.screens.postGamePopupAppearDelay; }

  Journal Take() { return std::exchange(journal, {}); }
  int Count(std::string_view name) const {
    int count = 0;
    for (const std::string& heard : journal) count += heard == name;
    return count;
  }

  Journal journal;

 private:
  static bool IsWithin(const Engine::SceneObject& object, const Engine::SceneObject& ancestor) {
    for (const Engine::SceneObject* at = &object; at; at = at->Parent())
      if (at == &ancestor) return true;
    return false;
  }
  template <class... Args>
  void Hear(Engine::EventList<EventManager, Args...>& list, std::string name) {
    list.Subscribe(Engine::HandlerKey::Tagged(this, tag++), [this, name](Args...) { journal.push_back(name); });
  }
  int tag = 0;
};

}  // namespace Testing
