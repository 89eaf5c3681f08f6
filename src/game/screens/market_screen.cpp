#include "game/screens/screen_look.h"
#include "game/screens/screens.h"
#include "game/screens/ui_builder.h"
#include "platform/scene/scene_object.h"
#include "platform/text/icons.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "ui/market_close_button.h"
#include "ui/market_popup.h"

namespace Game::Screens {

namespace Look = ScreenLook;
using namespace UIBuilder;

// The market's frame: its own sky, the close control top left, the title and the balance. The
// characters' places come later.
MarketPopup& BuildMarketScreen(Engine::SceneObject& canvas) {
  Engine::SceneObject& screen = Element(canvas, "MarketPopup", Fill());
  screen.SetActive(false);
  auto& market = screen.AddComponent<MarketPopup>();

  Engine::SceneObject& backdrop = Element(screen, "Backdrop", Fill());
  backdrop.GetComponent<Engine::RectTransform>()->SetExtendsToScreenEdges(true);
  AddImage(backdrop, Look::White, {}, true).SetGradient(Look::MenuSkyTop, Look::MenuSkyBottom);

  Engine::SceneObject& header = Element(screen, "Header", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {0, 170}});
  const Engine::Vec2 round{Look::SmallButton, Look::SmallButton};
  RoundButton(header, "CloseButton", {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, round}, Engine::Icons::Close)
      .AddComponent<MarketCloseButton>();
  UIBuilder::Text(header, "Title", At(Centre, {}, {520, 130}), "MARKET", Engine::FontFace::Display, Look::TitleSize,
                  Look::Indigo);

  Engine::SceneObject& balance = Element(header, "Coins", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-40, 0}, {260, 110}});
  AddImage(balance, Look::Cream, Look::PillSprite);
  UIBuilder::Text(balance, "Icon", {{0, 0}, {0, 1}, {0, 0.5f}, {22, 0}, {110, 0}}, Engine::Icons::Coin,
                  Engine::FontFace::Icons, 68, Look::Ember);
  Engine::Label& figure = UIBuilder::Text(balance, "Figure", {{0, 0}, {1, 1}, {0, 0.5f}, {132, 0}, {-160, 0}}, "0",
                                          Engine::FontFace::Display, Look::ButtonLabelSize, Look::Indigo);
  figure.SetAlignment(Engine::HorizontalAlign::Left, Engine::VerticalAlign::Middle);
  figure.SetTabularDigits(true);
  market.coinsText = &figure;

  UIBuilder::Text(screen, "ComingSoon", At(Centre, {}, {900, 80}), "New runners are on their way.",
                  Engine::FontFace::Body, Look::BodySize, Look::Indigo);
  return market;
}

}  // namespace Game::Screens
