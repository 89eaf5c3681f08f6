#include "game/screens/market_screen.h"

#include "game/screens/screen_look.h"
#include "game/screens/screens.h"
#include "game/screens/ui_builder.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/text/icons.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_view.h"
#include "ui/character_icon_view.h"
#include "ui/close_button.h"
#include "ui/market_close_button.h"
#include "ui/market_content.h"
#include "ui/market_place.h"
#include "ui/market_popup.h"
#include "ui/purchase_confirmation_popup.h"

namespace Game::Screens {

namespace Look = ScreenLook;
using namespace UIBuilder;

namespace {

constexpr float HeaderHeight = 250;
constexpr Engine::Vec2 CardSize{Look::PanelWidth, 260};
constexpr float CardGap = 40;
constexpr float IconSize = 200;
// The first card's middle sits below the header; each next card one card and a gap lower.
constexpr int FirstPlaceY = -static_cast<int>(CardGap + CardSize.y / 2);
constexpr int PlaceStep = -static_cast<int>(CardSize.y + CardGap);

inline constexpr Engine::Color Silhouette = Look::Rgb(0x2B2C5A);
inline constexpr Engine::Color SilhouetteBackground = Look::Rgb(0xD9D6E4);
inline constexpr Engine::Color Blackout = Look::Rgb(0x2B2C5A, 0.42f);
inline constexpr Engine::Color TooDearPrice = Look::Rgb(0xB8B9D3);

// A label that starts at its rect's left edge.
Engine::Label& LeftText(Engine::SceneObject& parent, std::string name, const Place& place, std::string text,
                        Engine::FontFace face, float size, Engine::Color colour) {
  Engine::Label& label = Text(parent, std::move(name), place, std::move(text), face, size, colour);
  label.SetAlignment(Engine::HorizontalAlign::Left, Engine::VerticalAlign::Middle);
  return label;
}

// A rounded square that shows a character's icon, drawn from its shapes.
CharacterIconView& IconBox(Engine::SceneObject& parent, const Place& place) {
  Engine::SceneObject& box = Element(parent, "CharIcon", place);
  AddImage(box, Look::Cream, Look::PanelSprite);
  auto& view = box.AddComponent<CharacterIconView>();
  view.silhouetteColour = Silhouette;
  view.silhouetteBackground = SilhouetteBackground;
  return view;
}

// The price on an indigo pill, the coin left of the figure; gold reads on indigo where it would
// not on ivory.
Engine::Label& PriceTag(Engine::SceneObject& parent, const Place& place, Engine::Image** tagImage, Engine::Image** coin) {
  Engine::SceneObject& tag = Element(parent, "PriceTag", place);
  Engine::Image& pill = AddImage(tag, Look::Indigo, Look::PillSprite);
  if (tagImage) *tagImage = &pill;
  const float height = place.size.y;
  const float coinSize = height * 0.66f;
  const float coinX = height * 0.2f;
  Engine::SceneObject& coinObject =
      Element(tag, "CoinIcon", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {coinX, 0}, {coinSize, coinSize}});
  Engine::Image& disc = AddImage(coinObject, Look::Gold, Look::CircleSprite);
  Text(coinObject, "Glyph", Fill(), Engine::Icons::Coin, Engine::FontFace::Icons, coinSize * 0.8f, Look::Ember);
  if (coin) *coin = &disc;
  // The figure fills what the coin leaves, so four digits never run under it.
  const float figureX = coinX + coinSize + height * 0.1f;
  Engine::Label& figure = Text(tag, "Price", {{0, 0}, {1, 1}, {0, 0.5f}, {figureX, 0}, {-figureX - height * 0.3f, 0}},
                               "0", Engine::FontFace::Display, height * 0.6f, Look::Gold);
  figure.SetTabularDigits(true);
  return figure;
}

// One character's card: the icon large on the left, the name and a word for the state beside it,
// on the right the price (or, once owned, the check), and over it all a shade with a lock while
// the character cannot be bought.
void BuildMarketPlace(Engine::SceneObject& root) {
  auto& rect = root.AddComponent<Engine::RectTransform>();
  rect.SetAnchors(Top, Top);
  rect.SetSizeDelta(CardSize);
  Engine::Image& border = AddImage(root, Look::Cream, Look::PanelSprite, true);
  Engine::Button& button = root.AddComponent<Engine::Button>();
  auto& place = root.AddComponent<MarketPlace>();
  button.OnClick.Subscribe(&place, &MarketPlace::OnClick);
  border.SetColor(Look::Rgb(0xE4DCCB));
  place.selectedBorderColour = Look::Ember;

  Engine::SceneObject& face = Element(root, "Face", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-12, -12}});
  place.face = &AddImage(face, Look::Ivory, Look::PanelSprite);
  place.faceColour = Look::Ivory;
  place.selectedFaceColour = Look::Cream;

  const float inset = (CardSize.y - IconSize) / 2;
  CharacterIconView& icon =
      IconBox(root, {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {inset, 0}, {IconSize, IconSize}});
  place.charIcon = icon.Object().GetComponent<Engine::Image>();

  const float textX = inset * 2 + IconSize;
  place.nameText = &LeftText(root, "Name", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {textX, 36}, {360, 84}}, "",
                             Engine::FontFace::Display, 72, Look::Indigo);
  place.stateText = &LeftText(root, "State", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {textX, -44}, {400, 56}}, "",
                              Engine::FontFace::Body, Look::SmallestSize + 4, Look::Indigo);

  Engine::Image* tag = nullptr;
  Engine::Image* coin = nullptr;
  place.priceText = &PriceTag(root, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-inset, 0}, {300, 110}}, &tag, &coin);
  place.priceText->SetColor(TooDearPrice);
  place.priceTag = tag;
  place.coinIcon = coin;
  place.affordablePriceColour = Look::Gold;
  place.tooDearPriceColour = TooDearPrice;

  const Place check{{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-inset - 20, 0}, {130, 130}};
  place.checklistPlace = &AddImage(Element(root, "ChecklistPlace", check), Look::Indigo, Look::RingSprite);
  Engine::SceneObject& marker = Element(root, "ChecklistMarker", check);
  place.checklistMarker = &AddImage(marker, Look::Ember, Look::CircleSprite);
  Text(marker, "Glyph", Fill(), Engine::Icons::Check, Engine::FontFace::Icons, 88, Look::White);
  marker.SetActive(false);

  // The lock sits on the icon's corner, where it says whose character is shut away.
  Engine::SceneObject& shade = Element(root, "Blackout", Fill());
  place.blackout = &AddImage(shade, Blackout, Look::PanelSprite);
  Engine::SceneObject& lock =
      Element(shade, "Lock", {{0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {inset + IconSize - 12, -IconSize / 2 + 12}, {84, 84}});
  AddImage(lock, Look::Indigo, Look::CircleSprite);
  Text(lock, "Glyph", Fill(), Engine::Icons::Lock, Engine::FontFace::Icons, 56, Look::White);
  shade.SetActive(false);
}

// The closing card: a silhouette with a question mark and a promise.
void BuildComingSoonPlace(Engine::SceneObject& root) {
  auto& rect = root.AddComponent<Engine::RectTransform>();
  rect.SetAnchors(Top, Top);
  rect.SetSizeDelta(CardSize);
  AddImage(root, Look::Rgb(0xE4DCCB), Look::PanelSprite);
  AddImage(Element(root, "Face", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-12, -12}}), Look::Cream, Look::PanelSprite);
  const float inset = (CardSize.y - IconSize) / 2;
  Engine::SceneObject& icon = Element(root, "Silhouette", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {inset, 0}, {IconSize, IconSize}});
  AddImage(icon, SilhouetteBackground, Look::PanelSprite);
  Text(icon, "Mark", Fill(), "?", Engine::FontFace::Display, 150, Silhouette);
  const float textX = inset * 2 + IconSize;
  LeftText(root, "Title", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {textX, 36}, {560, 84}}, "COMING SOON",
           Engine::FontFace::Display, 72, Look::Indigo);
  LeftText(root, "Line", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {textX, -44}, {600, 56}}, "New runners are on their way.",
           Engine::FontFace::Body, Look::SmallestSize + 4, Look::Indigo);
}

constexpr Engine::Vec2 ConfirmationSize{Look::PanelWidth, 1060};

// The card: the question, the character large with its name, the price, and the two answers.
void BuildPurchaseConfirmationPopup(Engine::SceneObject& root) {
  auto& rect = root.AddComponent<Engine::RectTransform>();
  rect.SetSizeDelta(ConfirmationSize);
  auto& popup = root.AddComponent<PurchaseConfirmationPopup>();
  Engine::SceneObject& card = Panel(root, "Panel", Fill());
  // Opaque: the market's cards behind would show through the question.
  card.GetComponent<Engine::Image>()->SetColor(Look::Ivory);
  Text(card, "Title", At(Top, {0, -110}, {ConfirmationSize.x - 80, 120}), "NEW RUNNER", Engine::FontFace::Display,
       Look::TitleSize, Look::Indigo);
  popup.charIcon = &IconBox(card, At(Top, {0, -390}, {340, 340}));
  popup.nameText = &Text(card, "Name", At(Top, {0, -630}, {ConfirmationSize.x - 80, 100}), "",
                         Engine::FontFace::Display, 80, Look::Indigo);
  popup.priceText = &PriceTag(card, At(Top, {0, -760}, {330, 120}), nullptr, nullptr);

  const Place cancel = At(Bottom, {-220, 130}, {380, 170});
  const Place confirm = At(Bottom, {220, 130}, {380, 170});
  auto& cancelling = SecondaryButton(card, "CancelButton", cancel, "CANCEL").AddComponent<CloseButton>();
  cancelling.popupToClose = &popup;
  cancelling.performResult = false;
  auto& confirming = PrimaryButton(card, "ConfirmButton", confirm, nullptr, "BUY").AddComponent<CloseButton>();
  confirming.popupToClose = &popup;
  confirming.performResult = true;
}

}  // namespace

void RegisterMarketTemplates(Engine::World& world) {
  world.Templates().Register(MarketPlaceTemplate, BuildMarketPlace);
  world.Templates().Register(ComingSoonTemplate, BuildComingSoonPlace);
  world.Templates().Register(PurchaseConfirmationTemplate, BuildPurchaseConfirmationPopup);
}

// The market: over the menus' picture, the column of places that a finger scrolls, and over the column the
// header, opaque, with the close control top left, the title and the balance. The cards slide
// under the header, so the column needs no clipping.
MarketPopup& BuildMarketScreen(Engine::SceneObject& canvas) {
  Engine::SceneObject& screen = Element(canvas, "MarketPopup", Fill());
  screen.SetActive(false);
  auto& market = screen.AddComponent<MarketPopup>();

  // Everything under the header: the column is cut off at the header's edge and at the screen's.
  Engine::SceneObject& viewport = Element(screen, "Viewport", {{0, 0}, {1, 1}, {0.5f, 0}, {}, {0, -HeaderHeight}});
  viewport.GetComponent<Engine::RectTransform>()->SetExtendsToScreenEdges(true);
  viewport.AddComponent<Engine::RectMask>();
  AddImage(viewport, {0, 0, 0, 0}, {}, true);
  auto& scroll = viewport.AddComponent<Engine::ScrollView>();
  Engine::SceneObject& column = Element(viewport, "MarketContent", {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0}});
  scroll.content = column.GetComponent<Engine::RectTransform>();
  auto& content = column.AddComponent<MarketContent>();
  content.marketPlaceTemplate = MarketPlaceTemplate;
  content.comingSoonTemplate = ComingSoonTemplate;
  content.contentRect = scroll.content;
  content.YOffset = FirstPlaceY;
  content.PlaceHeight = PlaceStep;

  Engine::SceneObject& header = Element(screen, "Header", {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, HeaderHeight}});
  AddImage(header, Look::Ivory, {}, true);
  AddImage(Element(header, "Edge", {{0, 0}, {1, 0}, {0.5f, 1}, {}, {0, 10}}), Look::DropShadow);
  const Engine::Vec2 round{Look::SmallButton, Look::SmallButton};
  RoundButton(header, "CloseButton", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, round}, Engine::Icons::Close)
      .AddComponent<MarketCloseButton>();
  UIBuilder::Text(header, "Title", At(Centre, {}, {520, 130}), "MARKET", Engine::FontFace::Display, Look::TitleSize,
                  Look::Indigo);

  // Wide enough for a five-figure balance beside the coin, clear of the centred title.
  Engine::SceneObject& balance = Element(header, "Coins", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {320, 110}});
  AddImage(balance, Look::Cream, Look::PillSprite);
  UIBuilder::Text(balance, "Icon", {{0, 0}, {0, 1}, {0, 0.5f}, {16, 0}, {96, 0}}, Engine::Icons::Coin,
                  Engine::FontFace::Icons, 64, Look::Ember);
  Engine::Label& figure = UIBuilder::Text(balance, "Figure", {{0, 0}, {1, 1}, {0, 0.5f}, {112, 0}, {-132, 0}}, "0",
                                          Engine::FontFace::Display, Look::ButtonLabelSize * 0.85f, Look::Indigo);
  figure.SetAlignment(Engine::HorizontalAlign::Left, Engine::VerticalAlign::Middle);
  figure.SetTabularDigits(true);
  market.coinsText = &figure;
  return market;
}

}  // namespace Game::Screens
