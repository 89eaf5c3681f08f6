/*
 * Fills a root object it is handed with the no-connection dialog: the popup component goes on the
 * root, then a card with title and line, then a hint, and last the closing button, which is wired
 * to that popup.
 */
#include "game/screens/dialogs.h"

#include <string>

#include "game/screens/screen_look.h"
#include "game/screens/ui_builder.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "ui/close_button.h"
#include "ui/no_internet_connection_popup.h"

namespace Game::Dialogs {

namespace Look = ScreenLook;
using namespace UIBuilder;

namespace {

constexpr Engine::Vec2 CardSize{Look::PanelWidth, 580};

// The card: a title, a line under it and one closing control at its foot.
Engine::SceneObject& Card(Engine::SceneObject& root, const std::string& title, const std::string& line) {
  auto& rect = root.AddComponent<Engine::RectTransform>();
  rect.SetSizeDelta(CardSize);
  rect.SetAnchoredPosition({0, 40});
  Engine::SceneObject& card = Panel(root, "Panel", Fill());
  Text(card, "Title", At(Top, {0, -110}, {CardSize.x - 80, 120}), title, Engine::FontFace::Display, Look::TitleSize,
       Look::Indigo);
  Text(card, "Line", At(Top, {0, -230}, {CardSize.x - 80, 70}), line, Engine::FontFace::Body, Look::BodySize,
       Look::Indigo);
  return card;
}

// The button holds a pointer to the popup, so the popup component has to exist before this is
// called.
void Closer(Engine::SceneObject& card, Popup& popup, const std::string& label, bool performResult) {
  Engine::SceneObject& control = SecondaryButton(card, "CloseButton", At(Bottom, {0, 150}, {520, 160}), label);
  auto& closer = control.AddComponent<CloseButton>();
  closer.popupToClose = &popup;
  closer.performResult = performResult;
}

}  // namespace

void BuildNoInternetConnectionPopup(Engine::SceneObject& root) {
  auto& popup = root.AddComponent<NoInternetConnectionPopup>();
  Engine::SceneObject& card = Card(root, "NO CONNECTION", "The video needs the internet.");
  // Offsets run from the card's edge to an element's middle: the hint spans 275 to 345 below the
  // top, and the button starts at 580 - (150 + 80) = 350, so a taller hint or a shorter card makes
  // them overlap.
  Text(card, "Hint", At(Top, {0, -310}, {CardSize.x - 80, 70}), "Try again in a moment.", Engine::FontFace::Body,
       Look::BodySize, Look::Indigo);
  Closer(card, popup, "OK", false);
}

}  // namespace Game::Dialogs
