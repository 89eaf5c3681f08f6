#include "game/screens/quest_dialogs.h"

#include <string>

#include "game/screens/screen_look.h"
#include "game/screens/ui_builder.h"
#include "platform/scene/scene_object.h"
#include "platform/text/icons.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "quests/ui/quest_slot.h"
#include "quests/ui/quests_popup.h"
#include "quests/ui/second_chance_popup.h"
#include "quests/ui/second_loss_popup.h"
#include "ui/close_button.h"
#include "ui/revive_btn.h"
#include "ui/simple_button.h"

namespace Game::QuestDialogs {

namespace Look = ScreenLook;
using namespace UIBuilder;
using Quests::UI::QuestSlot;

namespace {

constexpr Engine::Vec2 SlotSize{872, 270};
constexpr float SlotGap = 24;
constexpr float FirstSlotTop = 230;  // under the title
constexpr float SlotsBottom = FirstSlotTop + 3 * SlotSize.y + 2 * SlotGap;
// Room for the closing control at the card's foot, and on the second chance for the revive offer
// over it.
constexpr float FootHeight = 290;
constexpr float RevivePlaceHeight = 240;
// The bottom row of a slot: the progress (or the claim control over it) and the reward.
constexpr float RowY = 88;

Engine::Label& LeftText(Engine::SceneObject& parent, std::string name, const Place& place, std::string text,
                        Engine::FontFace face, float size) {
  Engine::Label& label = Text(parent, std::move(name), place, std::move(text), face, size, Look::Indigo);
  label.SetAlignment(Engine::HorizontalAlign::Left, Engine::VerticalAlign::Middle);
  return label;
}

// A round mark of the reward's place: the coin, or the cross of an undone quest.
Engine::Image& Mark(Engine::SceneObject& slot, std::string name, Engine::Color colour, const char* icon,
                    Engine::Color iconColour) {
  Engine::SceneObject& mark = Element(slot, std::move(name), {{1, 0}, {1, 0}, {0.5f, 0.5f}, {-206, RowY}, {96, 96}});
  Engine::Image& image = AddImage(mark, colour, Look::CircleSprite);
  Text(mark, "Icon", Fill(), icon, Engine::FontFace::Icons, 60, iconColour);
  return image;
}

// Ember, over the progress it completes: the one thing on the slot to press.
Engine::Button& ClaimControl(Engine::SceneObject& slot, QuestSlot& widget) {
  Engine::SceneObject& control =
      Element(slot, "ClaimButton", {{0, 0}, {0, 0}, {0, 0.5f}, {24, RowY}, {566, 144}});
  AddImage(control, Look::Ember, Look::PillSprite, true);
  auto& button = control.AddComponent<Engine::Button>();
  control.AddComponent<SimpleButton>();
  button.OnClick.Subscribe(&widget, &QuestSlot::ClaimAndReplaceQuest);
  Text(control, "Icon", At({0.5f, 0.5f}, {-120, 0}, {90, 144}), Engine::Icons::Coin, Engine::FontFace::Icons, 72,
       Look::White);
  Text(control, "Label", At({0.5f, 0.5f}, {40, 0}, {260, 144}), "CLAIM", Engine::FontFace::Display,
       Look::ButtonLabelSize * 1.1f, Look::White);
  control.SetActive(false);
  return button;
}

// One slot: its number and text on top; the progress bar with its count, the reward and, once the
// quest is complete, the claim control at the bottom.
void Slot(Engine::SceneObject& card, int slotNumber, bool showResult) {
  const float y = -(FirstSlotTop + SlotSize.y * 0.5f + static_cast<float>(slotNumber) * (SlotSize.y + SlotGap));
  Engine::SceneObject& slot = Element(card, SlotNames[slotNumber], At(Top, {0, y}, SlotSize));
  AddImage(slot, Look::Cream, Look::PanelSprite);
  auto& widget = slot.AddComponent<QuestSlot>();
  widget.slotNumber = slotNumber;
  widget.showResult = showResult;

  widget.descriptionText = &LeftText(slot, "Description", {TopLeft, TopLeft, {0, 1}, {36, -26}, {SlotSize.x - 72, 80}},
                                     "", Engine::FontFace::Body, Look::BodySize);

  Engine::SceneObject& bar = Element(slot, "ProgressBar", {{0, 0}, {0, 0}, {0, 0.5f}, {36, RowY}, {356, 40}});
  AddImage(bar, Look::Indigo.WithAlpha(0.16f), Look::PillSprite);
  widget.progressBar = &AddImage(Element(bar, "Fill", Fill()), Look::Ember, Look::PillSprite);
  Engine::Label& count = LeftText(slot, "Progress", {{0, 0}, {0, 0}, {0, 0.5f}, {412, RowY}, {200, 80}}, "",
                                  Engine::FontFace::Display, Look::ButtonLabelSize * 0.85f);
  count.SetTabularDigits(true);
  widget.progress = &count;

  Engine::Image& coin = Mark(slot, "Reward", Look::Gold, Engine::Icons::Coin, Look::Indigo);
  coin.Object().AddComponent<Engine::FadeGroup>();
  widget.reward = &coin;
  widget.cross = &Mark(slot, "Cross", Look::Indigo.WithAlpha(0.14f), Engine::Icons::Close, Look::Indigo);
  widget.cross->Object().SetActive(false);
  widget.rewardText = &LeftText(slot, "RewardText", {{1, 0}, {1, 0}, {0, 0.5f}, {-146, RowY}, {130, 90}}, "",
                                Engine::FontFace::Display, Look::ButtonLabelSize * 1.1f);
  widget.claimButton = &ClaimControl(slot, widget);
}

// The card with its title and the three slots; the dialog's closing control goes at its foot.
Engine::SceneObject& Card(Engine::SceneObject& root, const std::string& title, float extraHeight, bool showResult) {
  const Engine::Vec2 size{Look::PanelWidth, SlotsBottom + extraHeight + FootHeight};
  root.AddComponent<Engine::RectTransform>().SetSizeDelta(size);
  Engine::SceneObject& card = Panel(root, "Panel", Fill());
  // Opaque: the road behind would show through the rows of text.
  card.GetComponent<Engine::Image>()->SetColor(Look::Ivory);
  Text(card, "Title", At(Top, {0, -115}, {size.x - 80, 130}), title, Engine::FontFace::Display, Look::TitleSize,
       Look::Indigo);
  for (int slot = 0; slot < 3; ++slot) Slot(card, slot, showResult);
  return card;
}

void Closer(Engine::SceneObject& card, Popup& popup, const std::string& label, bool performResult) {
  Engine::SceneObject& control = SecondaryButton(card, "CloseButton", At(Bottom, {0, 150}, {560, 160}), label);
  auto& closer = control.AddComponent<CloseButton>();
  closer.popupToClose = &popup;
  closer.performResult = performResult;
}

// The primary action's ember, with the video symbol beside a word too long for the primary
// button's own layout.
Engine::SceneObject& ReviveOffer(Engine::SceneObject& place) {
  Engine::SceneObject& offer = Element(place, "ReviveButton", At({0.5f, 0.5f}, {}, Look::PrimaryButton));
  AddImage(offer, Look::Ember, Look::PillSprite, true);
  offer.AddComponent<Engine::Button>();
  Text(offer, "Icon", At({0.2f, 0.5f}, {}, {120, 120}), Engine::Icons::Video, Engine::FontFace::Icons, 72, Look::White);
  Text(offer, "Label", At({0.6f, 0.5f}, {}, {400, 180}), "REVIVE", Engine::FontFace::Display, Look::ButtonLabelSize,
       Look::White);
  return offer;
}

}  // namespace

// Nothing waits on its result: closing it leaves the player before the first tap.
void BuildQuestsPopup(Engine::SceneObject& root) {
  auto& popup = root.AddComponent<Quests::UI::QuestsPopup>();
  Engine::SceneObject& card = Card(root, "QUESTS", 0, false);
  Closer(card, popup, "LET'S GO", false);
}

// Declining ends the run: the close confirms what the screen flow put in Result. The revive offer
// gets its place between the slots and the close; a revive closes the popup unconfirmed.
void BuildSecondChancePopup(Engine::SceneObject& root) {
  auto& popup = root.AddComponent<Quests::UI::SecondChancePopup>();
  Engine::SceneObject& card = Card(root, "SO CLOSE!", RevivePlaceHeight, true);
  Engine::SceneObject& place =
      Element(card, "RevivePlace", At(Top, {0, -(SlotsBottom + RevivePlaceHeight * 0.5f)}, {600, RevivePlaceHeight}));
  ReviveOffer(place).AddComponent<ReviveBtn>().popupToClose = &popup;
  Closer(card, popup, "NO THANKS", true);
}

void BuildSecondLossPopup(Engine::SceneObject& root) {
  auto& popup = root.AddComponent<Quests::UI::SecondLossPopup>();
  Engine::SceneObject& card = Card(root, "RUN OVER", 0, true);
  Closer(card, popup, "CONTINUE", true);
}

}  // namespace Game::QuestDialogs
