#include "ui/ui_manager.h"

#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/session_quests.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "ui/game_overlay.h"
#include "ui/market_popup.h"
#include "ui/popup.h"
#include "ui/popup_assets.h"
#include "ui/post_game_popup.h"
#include "ui/start_popup.h"
#include "ui/tutorial_popup.h"

namespace {

void SetShown(Engine::Component* screen, bool shown) {
  if (screen) screen->Object().SetActive(shown);
}

bool QuestsLoaded() {
  const SessionQuests* quests = SessionQuests::Instance();
  return quests && quests->IsInitialized();
}

}  // namespace

// --- lifecycle -----------------------------------------------------------------------------

void UIManager::Awake() {
  if (!ClaimInstance()) return;
  Engine::Provided<RunScreens>::Provide(*this, *this);
  // The dimming is authored in the colour it shows at; it starts lifted.
  if (Engine::Image* dimming = dimmingImage.Get()) {
    dimmingAlpha = dimming->GetColor().a;
    dimming->SetColor(dimming->GetColor().WithAlpha(0));
    dimming->SetRaycastTarget(false);
  }
  MakeQuestPopups();
  hub = EventManager::Instance();
  if (!hub) {
    Engine::Log::Error("UIManager found no EventManager: no screen follows the run");
    return;
  }
  hub->SessionEnd.Subscribe(this, &UIManager::ShowPostGamePopup);
  hub->PlayerLosing.Subscribe(this, &UIManager::OnPlayerLosing);
  hub->ReturnToMenu.Subscribe(this, &UIManager::OnReturnToMenu);
  hub->MarketOpen.Subscribe(this, &UIManager::OnMarketOpen);
  hub->MarketClose.Subscribe(this, &UIManager::OnMarketClose);
  hub->Revive.Subscribe(this, &UIManager::ShowGameOverlay);
}

// A scene loaded for a run shows the run; the app's first scene shows the start screen.
void UIManager::Start() {
  if (GameManager::FirstSessionStarted())
    SetShown(gameOverlay.Get(), true);
  else
    SetShown(startPopup.Get(), true);
  WakeQuestPopups();
}

// The dialogs a fall brings are woken behind the load, once every object of the scene is awake:
// the frame that shows one already pays for filling it in and laying it out.
void UIManager::WakeQuestPopups() {
  std::erase_if(openedPopups, [](const OpenedPopup& opened) { return !opened.popup; });
  for (const OpenedPopup& opened : openedPopups) GetWorld().AwakeHidden(opened.popup->Object());
}

// The press that closes a fall's dialog shows the post-game screen in the same frame, so the
// screen is woken while the dialog is up. Not behind the load: its controls' paused pulses would
// cost every frame of the run.
Engine::Routine UIManager::WakePostGamePopupNextFrame() {
  co_await Engine::NextFrame();
  if (PostGamePopup* postGame = postGamePopup.Get()) GetWorld().AwakeHidden(postGame->Object());
}

void UIManager::OnDestroy() {
  dimmingFade.Kill();
  if (!hub) return;
  hub->SessionEnd.Unsubscribe(this, &UIManager::ShowPostGamePopup);
  hub->PlayerLosing.Unsubscribe(this, &UIManager::OnPlayerLosing);
  hub->ReturnToMenu.Unsubscribe(this, &UIManager::OnReturnToMenu);
  hub->MarketOpen.Unsubscribe(this, &UIManager::OnMarketOpen);
  hub->MarketClose.Unsubscribe(this, &UIManager::OnMarketClose);
  hub->Revive.Unsubscribe(this, &UIManager::ShowGameOverlay);
  hub.Reset();
}

// --- what follows a fall -------------------------------------------------------------------

// Tutorial runs load no quests and are never ended, so they go straight to the post-game screen
// unpaid; a run with quests offers its one revive first, and after it the second loss.
void UIManager::OnPlayerLosing(const EventArgs::PlayerLosingArgs& args) {
  if (!QuestsLoaded())
    StartRoutine(HideOverlayAndShowPostGame(), HideOverlayAndShowPostGameRoutine);
  else if (!args.IsRevived())
    StartRoutine(HideOverlayAndShowRevive(), HideOverlayAndShowReviveRoutine);
  else
    StartRoutine(HideOverlayAndShowQuestsThenPostGame(), HideOverlayAndShowQuestsThenPostGameRoutine);
}

Engine::Routine UIManager::HideOverlayAndShowPostGame() {
  co_await Engine::Seconds(postGamePopupAppearDelay);
  HideGameOverlay();
  ShowPostGamePopup();
}

Engine::Routine UIManager::HideOverlayAndShowRevive() {
  co_await Engine::Seconds(postGamePopupAppearDelay);
  HideGameOverlay();
  OpenEndingPopup(PopupAssets::OfScene().SecondChancePopup());
}

Engine::Routine UIManager::HideOverlayAndShowQuestsThenPostGame() {
  co_await Engine::Seconds(postGamePopupAppearDelay);
  HideGameOverlay();
  OpenEndingPopup(PopupAssets::OfScene().SecondLossPopup());
}

void UIManager::OpenEndingPopup(const std::string& templateName) {
  Popup* popup = OpenQuestPopup(templateName, DimmingTransform());
  // Closing it confirmed ends the run, whose SessionEnd then shows the post-game screen at once.
  // Held once however the popup was closed before, so a confirmation ends the run only once.
  if (!popup) return;
  StartRoutine(WakePostGamePopupNextFrame(), WakePostGamePopupNextFrameRoutine);
  const Engine::HandlerKey endsRun = Engine::HandlerKey::Tagged(this, 0);
  popup->Result.Unsubscribe(endsRun);
  popup->Result.Subscribe(endsRun, [] { GameManager::EndSession(); });
}

void UIManager::HideGameOverlay() { SetShown(gameOverlay.Get(), false); }

// --- the hub's other events ----------------------------------------------------------------

void UIManager::ShowPostGamePopup() { SetShown(postGamePopup.Get(), true); }

void UIManager::ShowTutorialPopup() { SetShown(tutorialPopup.Get(), true); }

// A revive also calls off whatever the fall was still waiting to show: the run goes on.
void UIManager::ShowGameOverlay() {
  StopRoutine(HideOverlayAndShowPostGameRoutine);
  StopRoutine(HideOverlayAndShowReviveRoutine);
  StopRoutine(HideOverlayAndShowQuestsThenPostGameRoutine);
  SetShown(gameOverlay.Get(), true);
}

// The start screen comes back over the same scene: only a play reloads it.
void UIManager::OnReturnToMenu() {
  SetShown(postGamePopup.Get(), false);
  SetShown(startPopup.Get(), true);
}

void UIManager::OnMarketOpen(PopupScreen* prevPopup) {
  previousPopup = prevPopup;
  if (prevPopup) prevPopup->HidePanels();
  SetShown(marketPopup.Get(), true);
}

void UIManager::OnMarketClose() {
  SetShown(marketPopup.Get(), false);
  PopupScreen* previous = previousPopup.Get();
  if (!previous) {
    Engine::Log::Error("previousPopup is null");
    return;
  }
  // Only the two screens that carry a market control get their panels back.
  if (previous == startPopup.Get() || previous == postGamePopup.Get()) previous->ShowPanels();
}

// --- dialogs and the dimming ---------------------------------------------------------------

Popup* UIManager::OpenPopup(std::string_view templateName, Engine::Transform& parent) {
  if (templateName.empty()) return nullptr;
  std::erase_if(openedPopups, [](const OpenedPopup& opened) { return !opened.popup; });
  for (const OpenedPopup& opened : openedPopups) {
    if (opened.templateName != templateName) continue;
    opened.popup->Object().SetActive(true);
    return opened.popup.Get();
  }
  return MakePopup(templateName, parent, true);
}

Popup* UIManager::MakePopup(std::string_view templateName, Engine::Transform& parent, bool shown) {
  Engine::SceneObject* made = nullptr;
  // Hidden before the build ends, the copy wakes only when it is first shown.
  GetWorld().Build([&] {
    made = GetWorld().Instantiate(templateName, {}, 0, &parent);
    if (made && !shown) made->SetActive(false);
  });
  if (!made) return nullptr;
  Popup* popup = made->GetComponent<Popup>();
  if (!popup) {
    Engine::Log::Error("The template \"" + std::string(templateName) + "\" is not a popup");
    GetWorld().Destroy(*made);
    return nullptr;
  }
  openedPopups.push_back({std::string(templateName), popup});
  return popup;
}

// Read from the registry's fields: a scene without one of them simply makes it on demand, if ever.
void UIManager::MakeQuestPopups() {
  const PopupAssets& popups = PopupAssets::OfScene();
  for (const std::string* templateName : {&popups.questsPopup, &popups.secondChancePopup, &popups.secondLossPopup})
    if (!templateName->empty()) MakePopup(*templateName, DimmingTransform(), false);
}

Popup* UIManager::OpenQuestPopup(std::string_view templateName, Engine::Transform& parent) {
  if (!QuestsLoaded()) {
    Engine::Log::Warning("Can't create popup because QuestManager is not initialized!");
    return nullptr;
  }
  return OpenPopup(templateName, parent);
}

void UIManager::ShowQuestsPopup() { OpenQuestPopup(PopupAssets::OfScene().QuestsPopup(), DimmingTransform()); }

Engine::Transform& UIManager::DimmingTransform() const {
  return dimmingImage ? dimmingImage->GetTransform() : GetTransform();
}

void UIManager::ShowDimming() {
  if (!dimmingImage) return;
  dimmingShown = true;
  // It takes the taps at once, so nothing behind a dialog reacts while the dimming fades in.
  dimmingImage->SetRaycastTarget(true);
  FadeDimming(dimmingAlpha, DimmingInSeconds);
}

void UIManager::HideDimming() {
  if (!dimmingImage) return;
  dimmingShown = false;
  dimmingImage->SetRaycastTarget(false);
  FadeDimming(0, DimmingOutSeconds);
}

void UIManager::FadeDimming(float alpha, float seconds) {
  dimmingFade.Kill();
  Engine::Image* dimming = dimmingImage.Get();
  dimmingFade = Engine::Tween::To([dimming] { return dimming->GetColor().a; },
                                  [dimming](float a) { dimming->SetColor(dimming->GetColor().WithAlpha(a)); }, alpha,
                                  seconds, {.link = dimming->Object().Handle()});
}
