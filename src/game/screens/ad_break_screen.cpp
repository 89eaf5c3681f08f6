#include "game/screens/ad_break_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/screens/screen_look.h"
#include "game/screens/ui_builder.h"
#include "platform/events/event.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/tween/ease.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

namespace Game {

namespace Look = ScreenLook;
using namespace UIBuilder;

namespace {

// Deeper than the dimming under the dialogs, and opaque: the game is out of reach, not paused.
constexpr Engine::Color BackdropTop = Look::Rgb(0x2A2B5C);
constexpr Engine::Color BackdropBottom = Look::Rgb(0x16172F);
constexpr Engine::Color Track = Look::Rgb(0xF2EBDD, 0.18f);
constexpr Engine::Color Faint = Look::Rgb(0xF2EBDD, 0.62f);
constexpr Engine::Color Halo = Look::Rgb(0xF2EBDD, 0.08f);
constexpr Engine::Vec2 BarSize{720, 28};
// The close's place hangs in from the safe area's top right corner, its round button a little
// below the place's top edge. The badge at the top left sits level with the button's middle: on
// a phone's narrow top strip the two read as one line.
constexpr Engine::Vec2 ClosePlaceInset{40, 40};
constexpr float CloseButtonDrop = 8;
constexpr float CloseMiddleDepth = ClosePlaceInset.y + CloseButtonDrop + Look::SmallButton / 2;
// The card comes in like a popup, without the overshoot: a break is not a reward.
constexpr float FadeInSeconds = 0.2f;
constexpr float CardInSeconds = 0.3f;
constexpr float CardStartScale = 0.9f;

const char* LineFor(const Engine::AdBreak& adBreak) {
  return adBreak.rewarded ? "Your reward is on its way" : "The game goes on after a short break";
}

Engine::HandlerKey KeyOf(const AdBreakScreen* screen) { return Engine::HandlerKey::Tagged(screen, 0); }

}  // namespace

AdBreakScreen::~AdBreakScreen() = default;

void AdBreakScreen::Open(const Engine::AdBreak& adBreak, Engine::Function<void()> closed_) {
  Dismiss();
  shown = adBreak;
  closed = std::move(closed_);
  if (!root) {
    Build();
    return;
  }
  // The break made before, hidden since its close: Show sets all else a break changes.
  line->SetText(LineFor(shown));
  closeIcon->SetText(Engine::Icons::Close);
  root->Object().SetActive(true);
}

void AdBreakScreen::Show(double elapsed) {
  if (!root) return;
  const float t = static_cast<float>(elapsed);
  root->SetAlpha(std::clamp(t / FadeInSeconds, 0.0f, 1.0f));
  const float scale = CardStartScale + (1 - CardStartScale) * Engine::Evaluate(Engine::Ease::OutCubic, t / CardInSeconds);
  card->Object().GetTransform().SetLocalScale({scale, scale, 1});

  const double left = std::max(0.0, shown.seconds - elapsed);
  const bool over = left <= 1e-6;
  // Whole seconds left, as a player counts them: "5" for the whole first second.
  count->SetText(over ? DoneMark : std::to_string(static_cast<int>(std::ceil(left - 1e-6))));
  bar->SetFillAmount(shown.seconds > 0 ? static_cast<float>(std::min(1.0, elapsed / shown.seconds)) : 1.0f);

  const double lockLeft = shown.closableAfter - elapsed;
  const bool closable = lockLeft <= 1e-6;
  closePlace->Object().SetActive(closable);
  if (shown.rewarded) {
    hint->SetText(over ? "Reward earned. Close to collect it." : "Closing now skips the reward.");
    closeCaption->SetText(over ? "COLLECT" : "SKIP");
    // Once the reward is earned the close collects it, and says so with a check, not a cross.
    closeIcon->SetText(over ? Engine::Icons::Check : Engine::Icons::Close);
  } else {
    hint->SetText(closable ? "Close it whenever you like."
                           : "You can close this in " + std::to_string(static_cast<int>(std::ceil(lockLeft - 1e-6))) + ".");
    closeCaption->SetText("CLOSE");
  }
}

// Hidden, not destroyed: freeing its two dozen objects cost the closing frame more than anything
// else the game does in a frame, and the next break shows the same card.
void AdBreakScreen::Dismiss() {
  if (root) root->Object().SetActive(false);
}

// The close is pressed in a frame's input; the service ends the ad in that frame's step.
void AdBreakScreen::OnClose() {
  if (closed) closed();
}

// Everything sits on the canvas's safe area but the backdrop, which covers the whole screen and
// takes every tap meant for the game beneath.
void AdBreakScreen::Build() {
  Engine::SceneObject& object = world.CreateObject(RootName);
  object.MarkSurvivesReload();
  object.AddComponent<Engine::RectTransform>();
  object.AddComponent<Engine::Canvas>().SetSortOrder(SortOrder);
  root = &object.AddComponent<Engine::FadeGroup>();

  Engine::SceneObject& backdrop = Element(object, "Backdrop", Fill());
  backdrop.GetComponent<Engine::RectTransform>()->SetExtendsToScreenEdges(true);
  AddImage(backdrop, Look::White, {}, true).SetGradient(BackdropTop, BackdropBottom);

  Engine::Label& badge = Text(object, "Badge", {TopLeft, TopLeft, {0, 0.5f}, {56, -CloseMiddleDepth}, {520, 60}},
                              "ADVERTISEMENT", Engine::FontFace::Body, Look::SmallestSize, Faint);
  badge.SetAlignment(Engine::HorizontalAlign::Left, Engine::VerticalAlign::Middle);

  Engine::SceneObject& cardObject = Element(object, "Card", At(Centre, {0, -20}, {Look::PanelWidth, 1100}));
  card = cardObject.GetComponent<Engine::RectTransform>();
  Engine::SceneObject& halo = Element(cardObject, "Halo", At(Top, {0, -170}, {300, 300}));
  AddImage(halo, Halo, Look::CircleSprite);
  AddImage(Element(halo, "Ring", Fill()), Look::Gold, Look::RingSprite);
  Text(halo, "Icon", Fill(), Engine::Icons::Video, Engine::FontFace::Icons, 150, Look::Gold);
  Text(cardObject, "Title", At(Top, {0, -410}, {Look::PanelWidth, 130}), "AD BREAK", Engine::FontFace::Display,
       Look::TitleSize, Look::Ivory);
  line = &Text(cardObject, "Line", At(Top, {0, -510}, {Look::PanelWidth, 70}), LineFor(shown), Engine::FontFace::Body,
               Look::BodySize, Look::Cream);
  count = &Text(cardObject, CountdownName, At(Top, {0, -720}, {400, 240}), "", Engine::FontFace::Display, 200, Look::Gold);
  AddImage(Element(cardObject, "Track", At(Top, {0, -900}, BarSize)), Track, Look::PillSprite);
  bar = &AddImage(Element(cardObject, "Bar", At(Top, {0, -900}, BarSize)), Look::Gold, Look::PillSprite);
  hint = &Text(cardObject, "Hint", At(Top, {0, -990}, {Look::PanelWidth, 70}), "", Engine::FontFace::Body,
               Look::BodySize, Faint);

  Text(object, "Footer", At(Bottom, {0, 110}, {Look::PanelWidth, 60}), "Breaks like this keep the game free to play.",
       Engine::FontFace::Body, Look::SmallestSize, Faint);

  // Top right, where a player looks for the way out of a break, at a full touch target's size.
  const Engine::Vec2 round{Look::SmallButton, Look::SmallButton};
  Engine::SceneObject& place = Element(
      object, "ClosePlace", {TopRight, TopRight, {1, 1}, {-ClosePlaceInset.x, -ClosePlaceInset.y}, {300, 260}});
  closePlace = place.GetComponent<Engine::RectTransform>();
  Engine::SceneObject& closeObject = RoundButton(
      place, "CloseButton", At(Top, {0, -round.y * 0.5f - CloseButtonDrop}, round), Engine::Icons::Close);
  closeObject.GetComponent<Engine::Button>()->OnClick.Subscribe(KeyOf(this), [this] { OnClose(); });
  closeIcon = closeObject.FindChild("Icon")->GetComponent<Engine::Label>();
  closeCaption = &Text(place, "Caption", At(Bottom, {0, 36}, {300, 60}), "", Engine::FontFace::Display,
                       Look::SmallestSize, Faint);
}

}  // namespace Game
