#include "game/screens/screen_look.h"
#include "game/screens/screens.h"
#include "game/screens/ui_builder.h"
#include "platform/scene/scene_object.h"
#include "platform/text/icons.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "ui/daily_road_button.h"
#include "ui/market_button.h"
#include "ui/mute_music_button.h"
#include "ui/play_button.h"
#include "ui/start_popup.h"

namespace Game::Screens {

namespace Look = ScreenLook;
using namespace UIBuilder;

namespace {

// A figure with its symbol on a cream pill: the coins, the best score. The pill holds seven
// digits; the figure is centred in the room right of the symbol.
Engine::Label& Tally(Engine::SceneObject& parent, std::string name, const Place& place, const char* icon,
                     Engine::Color iconColour, float size) {
  Engine::SceneObject& tally = Element(parent, std::move(name), place);
  AddImage(tally, Look::Cream, Look::PillSprite);
  const float height = place.size.y;
  UIBuilder::Text(tally, "Icon", {{0, 0}, {0, 1}, {0, 0.5f}, {height * 0.2f, 0}, {height, 0}}, icon,
                  Engine::FontFace::Icons, height * 0.62f, iconColour);
  Engine::Label& figure =
      UIBuilder::Text(tally, "Figure", {{0, 0}, {1, 1}, {0, 0.5f}, {height * 1.2f, 0}, {-height * 1.5f, 0}}, "0",
                      Engine::FontFace::Display, size, Look::Indigo);
  figure.SetTabularDigits(true);
  return figure;
}

// The day's road, over play: a secondary control, indigo outline on cream, its title over the
// day's line in the plain face.
void DailyRoadOffer(Engine::SceneObject& controls, const Place& place) {
  Shadow(controls, "DailyRoadButton", place, Look::ShadowSprite);
  Engine::SceneObject& offer = Element(controls, "DailyRoadButton", place);
  AddImage(offer, Look::Indigo, Look::PillSprite, true);
  offer.AddComponent<Engine::Button>();
  AddImage(Element(offer, "Face", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-12, -12}}), Look::Cream, Look::PillSprite);
  const float height = place.size.y;
  UIBuilder::Text(offer, "Label", At({0.5f, 0.66f}, {}, {place.size.x * 0.8f, height * 0.5f}), "DAILY ROAD",
                  Engine::FontFace::Display, Look::ButtonLabelSize, Look::Indigo);
  auto& control = offer.AddComponent<DailyRoadButton>();
  control.dayText = &UIBuilder::Text(offer, "Day", At({0.5f, 0.3f}, {}, {place.size.x * 0.8f, height * 0.36f}), "",
                                     Engine::FontFace::Body, Look::SmallestSize, Look::Indigo);
  control.dayText->SetTabularDigits(true);
}

}  // namespace

// The game's name in the upper third, the best score under it, the balance in the top right
// corner, and the play control low where a thumb rests, with the day's road over it and the small
// controls under it.
StartPopup& BuildStartScreen(Engine::SceneObject& canvas) {
  Engine::SceneObject& screen = Element(canvas, "StartPopup", Fill());
  screen.SetActive(false);
  auto& start = screen.AddComponent<StartPopup>();

  Engine::SceneObject& header = Element(screen, "Header", Fill());
  start.coinsText = &Tally(header, "Coins", {TopRight, TopRight, {1, 1}, {-40, -40}, {420, 110}}, Engine::Icons::Coin,
                           Look::Ember, Look::ButtonLabelSize * 0.93f);

  Engine::SceneObject& title = Element(screen, "Title", At({0.5f, 0.7f}, {}, {1000, 420}));
  Engine::Label& name = UIBuilder::Text(title, "Name", At(Top, {0, -100}, {1000, 200}), "CORNERLINE",
                                        Engine::FontFace::Display, Look::GameNameSize, Look::White);
  name.SetShadow(Look::SoftIndigoShadow, {0, -8});
  start.bestScoreText = &Tally(title, "BestScore", At(Bottom, {0, 80}, {500, 130}), Engine::Icons::Trophy, Look::Ember,
                               Look::TitleSize * 0.75f);

  Engine::SceneObject& controls = Element(screen, "Controls", {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {}, {}});
  PrimaryButton(controls, "PlayButton", At({0.5f, 0.6f}, {}, Look::PrimaryButton), Engine::Icons::Play, "PLAY")
      .AddComponent<PlayButton>();
  DailyRoadOffer(controls, At({0.5f, 0.86f}, {}, {Look::PrimaryButton.x, 176}));

  const float step = (Look::SmallButton + Look::ButtonGap) * 0.5f;
  const Engine::Vec2 round{Look::SmallButton, Look::SmallButton};
  Engine::SceneObject& market =
      RoundButton(controls, "MarketButton", At({0.5f, 0.26f}, {-step, 0}, round), Engine::Icons::Cart);
  auto& marketControl = market.AddComponent<MarketButton>();
  marketControl.parentPopup = &start;
  // The mark calls when a character can be bought: a gold dot on the control's shoulder.
  Engine::SceneObject& mark = Element(market, "AttentionMark", At({0.85f, 0.85f}, {}, {48, 48}));
  marketControl.attentionMark = &AddImage(mark, Look::Gold, Look::CircleSprite);
  mark.SetActive(false);

  Engine::SceneObject& sound =
      RoundButton(controls, "MuteMusicButton", At({0.5f, 0.26f}, {step, 0}, round), Engine::Icons::SoundOn);
  auto& mute = sound.AddComponent<MuteMusicButton>();
  Engine::SpriteAtlas& atlas = canvas.GetWorld().AppState<Engine::SpriteAtlas>();
  mute.onSprite = mute.onSpritePressed = atlas.Find(Look::CircleSprite);
  // Muted, the control is hollow: only its ring is drawn.
  mute.offSprite = atlas.Find(Look::RingSprite);
  mute.offSpritePressed = atlas.Find(Look::CircleSprite);
  mute.icon = sound.FindChild("Icon")->GetComponent<Engine::Label>();
  return start;
}

}  // namespace Game::Screens
