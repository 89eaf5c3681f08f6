#include "ui/popup.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "ui/ui_manager.h"

void Popup::Awake() { authoredScale = GetTransform().LocalScale(); }

void Popup::OnDestroy() { appear.Kill(); }

void Popup::OnResult(bool result) {
  if (result) Result.Raise();
  Result.Clear();
  Hide();
}

void Popup::Hide() { Object().SetActive(false); }

void Popup::PlayAppearAnimation() {
  // A popup shown again while still growing starts over from half size, not from where it was.
  appear.Kill();
  GetTransform().SetLocalScale(authoredScale * AppearFromScale);
  // Without a screen flow the motion is the curve's default, a straight line.
  Engine::TweenOptions options{.ease = Engine::Ease::Linear};
  if (const UIManager* ui = UIManager::Instance()) options.curve = ui->popupAppearAnimationCurve;
  appear = Engine::Tween::ScaleTo(GetTransform(), authoredScale, AppearSeconds, std::move(options));
}
