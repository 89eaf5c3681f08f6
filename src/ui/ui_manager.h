#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/event_args.h"
#include "core/run_screens.h"
#include "platform/routines/behaviour.h"
#include "platform/scene/ref.h"
#include "platform/scene/single_instance.h"
#include "platform/tween/curve.h"
#include "platform/tween/tween_handle.h"

class EventManager;
class GameOverlay;
class MarketPopup;
class Popup;
class PopupScreen;
class PostGamePopup;
class StartPopup;
class TutorialPopup;
namespace Engine {
class Image;
class Transform;
}  // namespace Engine

// Decides which screen the player sees: the start screen or the in-run overlay when a scene
// starts, what follows a fall, the post-game screen when a run ends, the market over the screen
// it was opened from, and the dialogs over the dimmed game. It draws nothing itself; it shows and
// hides the screens authored under it, every one of them authored hidden.
class UIManager : public Engine::Behaviour, public Engine::SingleInstance<UIManager>, public RunScreens {
 public:
  // The manager itself, not the interface it also provides.
  using Engine::SingleInstance<UIManager>::Instance;

  static constexpr const char* HideOverlayAndShowQuestsThenPostGameRoutine = "HideOverlayAndShowQuestsThenPostGame";
  static constexpr const char* HideOverlayAndShowReviveRoutine = "HideOverlayAndShowRevive";
  static constexpr const char* HideOverlayAndShowPostGameRoutine = "HideOverlayAndShowPostGame";
  static constexpr const char* WakePostGamePopupNextFrameRoutine = "WakePostGamePopupNextFrame";
  // The dimming fades in a little slower than it goes, as the dialogs over it do.
  static constexpr float DimmingInSeconds = 0.2f;
  static constexpr float DimmingOutSeconds = 0.15f;

  // The easing of the dialogs' appear animation: progress over time 0..1.
  Engine::Curve popupAppearAnimationCurve = Engine::Curve::FromPoints({{0, 0}, {1, 1}}, Engine::CurveTangents::Linear);
  // Authored with the scene.
  Engine::Ref<GameOverlay> gameOverlay;
  Engine::Ref<StartPopup> startPopup;
  Engine::Ref<MarketPopup> marketPopup;
  Engine::Ref<PostGamePopup> postGamePopup;
  Engine::Ref<TutorialPopup> tutorialPopup;
  float postGamePopupAppearDelay = 0;
  // Drawn in its authored colour while shown; the quest dialogs are made under it.
  Engine::Ref<Engine::Image> dimmingImage;

  void ShowTutorialPopup() override;
  // The quests popup over the dimming, as its CreatePopup opens it.
  void ShowQuestsPopup() override;

  void ShowDimming();
  void HideDimming();
  bool IsDimmingShown() const { return dimmingShown; }

  // The one live copy of a dialog template: shown again when this scene already made it (the
  // quest dialogs are made with it), else made under parent. Null for an empty name (the popup
  // registry has logged why) or a template that is not a popup.
  Popup* OpenPopup(std::string_view templateName, Engine::Transform& parent);
  // The same for a quest dialog, refused with a warning while the quests are not loaded.
  Popup* OpenQuestPopup(std::string_view templateName, Engine::Transform& parent);
  // Where the quest dialogs are made: under the dimming.
  Engine::Transform& DimmingTransform() const;

  // The screen the market was last opened from; kept after the market closes.
  PopupScreen* PreviousPopup() const { return previousPopup.Get(); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnPlayerLosing(const EventArgs::PlayerLosingArgs& args);
  void ShowPostGamePopup();
  void OnReturnToMenu();
  void OnMarketOpen(PopupScreen* prevPopup);
  void OnMarketClose();
  void ShowGameOverlay();

  Engine::Routine HideOverlayAndShowQuestsThenPostGame();
  Engine::Routine HideOverlayAndShowRevive();
  Engine::Routine HideOverlayAndShowPostGame();
  void HideGameOverlay();
  // Opens a quest dialog whose confirmation ends the run.
  void OpenEndingPopup(const std::string& templateName);
  void FadeDimming(float alpha, float seconds);
  // The quest dialogs of the popup registry, made hidden under the dimming as the scene is built:
  // made from its template when it opened, a dialog cost that frame more than the rest of it.
  void MakeQuestPopups();
  // Run the Awake steps of the quest dialogs and of the post-game screen ahead of their showing.
  void WakeQuestPopups();
  Engine::Routine WakePostGamePopupNextFrame();
  // The template's live copy under parent, shown or hidden; hidden, it runs none of its steps
  // until it is first shown or woken ahead (WakeQuestPopups).
  Popup* MakePopup(std::string_view templateName, Engine::Transform& parent, bool shown);

  Engine::Ref<PopupScreen> previousPopup;
  Engine::Ref<EventManager> hub;  // where the handlers are subscribed
  float dimmingAlpha = 0;         // the authored strength of the dimming
  bool dimmingShown = false;
  Engine::TweenHandle dimmingFade;
  struct OpenedPopup {
    std::string templateName;
    Engine::Ref<Popup> popup;
  };
  std::vector<OpenedPopup> openedPopups;
};
