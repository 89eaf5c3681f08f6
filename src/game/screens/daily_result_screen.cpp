#include "game/screens/daily_result_screen.h"

#include "game/data/screens_data.h"
#include "game/screens/screen_look.h"
#include "game/screens/ui_builder.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "ui/daily_result.h"
#include "ui/new_best_badge.h"

namespace Game::Screens {

namespace Look = ScreenLook;
using namespace UIBuilder;

// A tab over the card's top edge: the date's best in the display face, and, when the run
// set it, the tab turns gold and a small badge pops in on its shoulder.
void BuildDailyResult(Engine::SceneObject& card, Engine::Label& title, const ScreensData& data) {
  Engine::SceneObject& holder = Element(card, "Daily", Fill());
  auto& result = holder.AddComponent<DailyResult>();
  result.title = &title;
  result.ordinaryTitle = title.Text();
  result.newBestDelay = data.beforeTranslateDelay;
  result.plainColour = Look::Cream;
  result.newBestColour = Look::Gold;

  const Engine::Vec2 size{600, 110};
  const Place place = At(Top, {0, size.y * 0.5f + 24}, size);
  Engine::SceneObject& shadow = Shadow(holder, "Tab", place, Look::ShadowSprite);
  Engine::SceneObject& tab = Element(holder, "Tab", place);
  result.tab = tab.Handle();
  result.tabFace = &AddImage(tab, Look::Cream, Look::PillSprite);
  result.bestText = &UIBuilder::Text(tab, "Best", Fill(), "", Engine::FontFace::Display, Look::ButtonLabelSize,
                                     Look::Indigo);
  result.bestText->SetTabularDigits(true);

  // On the left shoulder, clear of the best score's badge on the card's right.
  Engine::SceneObject& badge = Element(tab, "NewBest", At(TopLeft, {20, 0}, {180, 72}));
  badge.GetComponent<Engine::RectTransform>()->SetRotation(-8);
  AddImage(badge, Look::Ember, Look::PillSprite);
  UIBuilder::Text(badge, "Label", Fill(), "NEW!", Engine::FontFace::Display, Look::SmallestSize * 1.2f, Look::White);
  auto& pop = badge.AddComponent<NewBestBadge>();
  pop.appearTime = data.newBestAppearTime;
  pop.initialScale = data.newBestInitialScale;
  badge.SetActive(false);
  result.newBest = badge.Handle();
  tab.SetActive(false);
  result.tabShadow = shadow.Handle();
  shadow.SetActive(false);
}

}  // namespace Game::Screens
