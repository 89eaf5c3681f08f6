#include "game/screens/screen_templates.h"

#include "game/data/designer_data.h"
#include "game/screens/dialogs.h"
#include "game/screens/quest_dialogs.h"
#include "game/screens/market_screen.h"
#include "game/screens/menu_background.h"
#include "game/screens/screen_look.h"
#include "game/screens/screens.h"
#include "game/screens/ui_builder.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "ui/brief_notice.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_atlas.h"
#include "ui/game_overlay.h"
#include "ui/market_popup.h"
#include "ui/popup_assets.h"
#include "ui/post_game_popup.h"
#include "ui/show_fps.h"
#include "ui/start_popup.h"
#include "ui/tutorial_popup.h"
#include "ui/ui_manager.h"

namespace Game::ScreenTemplates {

namespace Look = ScreenLook;
using namespace UIBuilder;

namespace {

void RegisterShapes(Engine::SpriteAtlas& atlas) {
  using Kind = Engine::SpriteShape::Kind;
  atlas.Register(Look::PanelSprite, {.kind = Kind::RoundedRect, .radius = 56});
  atlas.Register(Look::PillSprite, {.kind = Kind::RoundedRect, .radius = 76});
  atlas.Register(Look::CircleSprite, {.kind = Kind::Circle});
  atlas.Register(Look::RingSprite, {.kind = Kind::Ring, .thickness = 8});
  atlas.Register(Look::ShadowSprite, {.kind = Kind::RoundedRect, .radius = 64, .softness = 28});
  atlas.Register(Look::RoundShadowSprite, {.kind = Kind::Circle, .softness = 24});
}

// The development build counts frames in the top left corner, clear of the coins and the score.
// Unused in a release build, where clang would say so.
[[maybe_unused]] void AddFrameRate(Engine::SceneObject& canvas) {
  Engine::Label& label = Text(canvas, "ShowFPS", {TopLeft, TopLeft, {0, 1}, {24, -16}, {160, 48}}, "",
                              Engine::FontFace::Body, Look::SmallestSize, Look::Ivory);
  label.SetAlignment(Engine::HorizontalAlign::Left, Engine::VerticalAlign::Top);
  // Ivory over a soft shadow, as the run's texts: it reads on the sky and on the tutorial's backdrop.
  label.SetShadow(Look::SoftIndigoShadow, {0, -4});
  label.Object().AddComponent<ShowFPS>().fpsText = &label;
}

// The screen flow's object is the canvas; the menus' picture lies first, the screens hang over it
// hidden, in drawing order, and the dimming over them all, so the dialogs made under it come out
// on top.
void BuildCanvas(Engine::SceneObject& root, const std::shared_ptr<const DesignerData>& data) {
  root.AddComponent<Engine::RectTransform>();
  root.AddComponent<Engine::Canvas>();
  UIManager& flow = root.AddComponent<UIManager>();
  flow.postGamePopupAppearDelay = data->screens.postGamePopupAppearDelay;
  flow.popupAppearAnimationCurve = data->screens.popupAppearAnimationCurve;

  Screens::BuildMenuBackground(root);
  flow.gameOverlay = &Screens::BuildGameOverlay(root, data->screens);
  flow.startPopup = &Screens::BuildStartScreen(root);
  flow.postGamePopup = &Screens::BuildPostGameScreen(
      root, data->screens, std::shared_ptr<const LeaderBoardSettings>(data, &data->leaderBoard),
      data->share.pageAddress);
  flow.marketPopup = &Screens::BuildMarketScreen(root);
  flow.tutorialPopup = &Screens::BuildTutorialScreen(root, data->screens.tutorial, flow.gameOverlay->Object());

  Engine::SceneObject& dimming = Element(root, "Dimming", Fill());
  dimming.GetComponent<Engine::RectTransform>()->SetExtendsToScreenEdges(true);
  flow.dimmingImage = &AddImage(dimming, Look::Dimming);
  // Over everything, in the gap between the start screen's best score and its offer of the day's
  // road: what the app could not do before the scene was made (play a replay link) is said here.
  Screens::BuildBriefNotice(root, "Notice", {0.5f, 0.54f}).showsNoteAtStart = true;

  if constexpr (Engine::IsDevelopmentBuild()) AddFrameRate(root);
}

}  // namespace

void Register(Engine::World& world, const std::shared_ptr<const DesignerData>& data) {
  RegisterShapes(world.AppState<Engine::SpriteAtlas>());
  world.Templates().Register(Canvas, [data](Engine::SceneObject& root) { BuildCanvas(root, data); });
  world.Templates().Register(NoInternetConnectionPopup, Dialogs::BuildNoInternetConnectionPopup);
  world.Templates().Register(SecondChancePopup, QuestDialogs::BuildSecondChancePopup);
  world.Templates().Register(SecondLossPopup, QuestDialogs::BuildSecondLossPopup);
  world.Templates().Register(QuestsPopup, QuestDialogs::BuildQuestsPopup);
  Screens::RegisterMarketTemplates(world);
}

std::shared_ptr<const PopupAssets> Popups() {
  auto popups = std::make_shared<PopupAssets>();
  popups->noInternetConnectionPopup = NoInternetConnectionPopup;
  popups->secondChancePopup = SecondChancePopup;
  popups->secondLossPopup = SecondLossPopup;
  popups->questsPopup = QuestsPopup;
  popups->purchaseConfirmationPopup = Screens::PurchaseConfirmationTemplate;
  return popups;
}

Engine::SceneObject* CreateCanvas(Engine::World& world) { return world.Instantiate(Canvas); }

}  // namespace Game::ScreenTemplates
