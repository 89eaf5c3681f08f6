#include <memory>
#include <utility>

#include "game/data/screens_data.h"
#include "game/screens/daily_result_screen.h"
#include "game/screens/screen_look.h"
#include "game/screens/screens.h"
#include "game/screens/ui_builder.h"
#include "platform/scene/scene_object.h"
#include "platform/text/icons.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "scoring/leader_board_settings.h"
#include "ui/ads_x2_button.h"
#include "ui/brief_notice.h"
#include "ui/home_button.h"
#include "ui/leader_board.h"
#include "ui/market_button.h"
#include "ui/new_best_badge.h"
#include "ui/play_button.h"
#include "ui/post_game_popup.h"
#include "ui/share_button.h"

namespace Game::Screens {

namespace Look = ScreenLook;
using namespace UIBuilder;

namespace {

constexpr Engine::Vec2 CardSize{Look::PanelWidth, 600};

Engine::Label& Figure(Engine::SceneObject& card, std::string name, float y, Engine::Color colour) {
  Engine::Label& figure = UIBuilder::Text(card, std::move(name), At(Top, {0, y}, {CardSize.x - 120, 130}), "",
                                          Engine::FontFace::Display, Look::TitleSize, colour);
  figure.SetTabularDigits(true);
  return figure;
}

// Gold, tilted over the score's corner; it pops in when the best score has fallen.
Engine::SceneObject& NewBest(Engine::SceneObject& card, const ScreensData& data) {
  Engine::SceneObject& badge = Element(card, "NewBest", At(TopRight, {-170, 0}, {300, 96}));
  badge.GetComponent<Engine::RectTransform>()->SetRotation(8);
  AddImage(badge, Look::Gold, Look::PillSprite);
  UIBuilder::Text(badge, "Label", Fill(), "NEW BEST!", Engine::FontFace::Display, Look::ButtonLabelSize * 0.8f,
                  Look::Indigo);
  auto& pop = badge.AddComponent<NewBestBadge>();
  pop.appearTime = data.newBestAppearTime;
  pop.initialScale = data.newBestInitialScale;
  badge.SetActive(false);
  return badge;
}

// The double-coins offer: gold, with the video symbol, hanging under the card so the card needs
// no room for it while it is hidden (for a score of 0, and after its ad).
Engine::SceneObject& DoubleCoins(Engine::SceneObject& card) {
  Engine::SceneObject& offer = Element(card, "AdsButton", At(Bottom, {0, -130}, {520, 150}));
  AddImage(offer, Look::Gold, Look::PillSprite, true);
  offer.AddComponent<Engine::Button>();
  UIBuilder::Text(offer, "Icon", At({0.2f, 0.5f}, {}, {120, 120}), Engine::Icons::Video, Engine::FontFace::Icons, 72,
                  Look::Indigo);
  UIBuilder::Text(offer, "Label", At({0.58f, 0.5f}, {}, {360, 150}), "COINS x2", Engine::FontFace::Display,
                  Look::ButtonLabelSize, Look::Indigo);
  offer.AddComponent<AdsX2Button>();
  offer.SetActive(false);
  return offer;
}

}  // namespace

// The figures stacked on a card, the standing under them, and the controls at the foot: play
// large, and in a row under it home, share and the market small.
PostGamePopup& BuildPostGameScreen(Engine::SceneObject& canvas, const ScreensData& data,
                                   std::shared_ptr<const LeaderBoardSettings> leaderBoard,
                                   const std::string& sharePageAddress) {
  Engine::SceneObject& screen = Element(canvas, "PostGamePopup", Fill());
  screen.SetActive(false);
  auto& postGame = screen.AddComponent<PostGamePopup>();
  postGame.beforeTranslateDelay = data.beforeTranslateDelay;
  postGame.translateTime = data.translateTime;

  // The run's road stays in view behind, a shade darker, so the card reads first.
  Engine::SceneObject& shade = Element(screen, "Shade", Fill());
  shade.GetComponent<Engine::RectTransform>()->SetExtendsToScreenEdges(true);
  AddImage(shade, Look::Indigo.WithAlpha(0.22f), {}, true);

  Engine::SceneObject& card = Panel(screen, "Panel", At({0.5f, 0.64f}, {}, CardSize));
  Engine::Label& title = UIBuilder::Text(card, "Title", At(Top, {0, -95}, {CardSize.x - 80, 110}), "RUN OVER",
                                         Engine::FontFace::Display, Look::ButtonLabelSize, Look::Indigo);
  postGame.Score = &Figure(card, "Score", -225, Look::Indigo);
  postGame.Coins = &Figure(card, "Coins", -355, Look::Indigo);
  postGame.NewBest = NewBest(card, data).Handle();

  Engine::SceneObject& line = Element(card, "LeaderBoard", At(Top, {0, -490}, {CardSize.x - 80, 80}));
  auto& standing = line.AddComponent<LeaderBoard>();
  standing.text = &AddLabel(line, "", Engine::FontFace::Body, Look::BodySize, Look::Indigo);
  standing.leaderBoardSettings = std::move(leaderBoard);
  postGame.adsButton = DoubleCoins(card).Handle();
  BuildDailyResult(card, title, data);

  Engine::SceneObject& controls = Element(screen, "Controls", {{0, 0}, {1, 0.34f}, {0.5f, 0.5f}, {}, {}});
  PrimaryButton(controls, "PlayButton", At({0.5f, 0.62f}, {}, Look::PrimaryButton), Engine::Icons::Play, "PLAY")
      .AddComponent<PlayButton>();
  const float step = Look::SmallButton + Look::ButtonGap;
  const Engine::Vec2 round{Look::SmallButton, Look::SmallButton};
  RoundButton(controls, "HomeButton", At({0.5f, 0.2f}, {-step, 0}, round), Engine::Icons::Home)
      .AddComponent<HomeButton>();
  // Its note comes up between the card and PLAY, clear of the double-coins offer.
  auto& share = RoundButton(controls, "ShareButton", At({0.5f, 0.2f}, {}, round), Engine::Icons::Share)
                    .AddComponent<ShareButton>();
  share.pageAddress = sharePageAddress;
  share.notice = &BuildBriefNotice(screen, "ShareNotice", {0.5f, 0.335f});
  Engine::SceneObject& market =
      RoundButton(controls, "MarketButton", At({0.5f, 0.2f}, {step, 0}, round), Engine::Icons::Cart);
  auto& marketControl = market.AddComponent<MarketButton>();
  marketControl.parentPopup = &postGame;
  Engine::SceneObject& mark = Element(market, "AttentionMark", At({0.85f, 0.85f}, {}, {48, 48}));
  marketControl.attentionMark = &AddImage(mark, Look::Gold, Look::CircleSprite);
  mark.SetActive(false);
  return postGame;
}

}  // namespace Game::Screens
