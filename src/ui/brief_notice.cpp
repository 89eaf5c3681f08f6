/*
 * Fills the labels, shows the pill and counts its time down in Update, which hides it at zero.
 * Start can show a note left in app state in the same way.
 */
#include "ui/brief_notice.h"

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/label.h"

void BriefNotice::Show(const std::string& titleText, const std::string& detailText, float seconds) {
  if (title) title->SetText(titleText);
  if (detail) {
    detail->SetText(detailText);
    detail->Object().SetActive(!detailText.empty());
  }
  // Zero or less means the authored time. A new note overwrites what was left of the old one's.
  left = seconds > 0 ? seconds : showSeconds;
  if (Engine::SceneObject* shown = pill.Get()) shown->SetActive(true);
}

std::string BriefNotice::Shown() const {
  const Engine::SceneObject* shown = pill.Get();
  return shown && shown->ActiveSelf() && title ? title->Text() : std::string();
}

void BriefNotice::Start() {
  if (!showsNoteAtStart) return;
  // The note is emptied once shown, so a later scene does not repeat it. At the default 2.5
  // seconds it stays for 5.
  AtStart* note = GetWorld().FindAppState<AtStart>();
  if (!note || note->title.empty()) return;
  // Long enough to read a reason of a line.
  Show(note->title, note->detail, 2 * showSeconds);
  *note = {};
}

void BriefNotice::Update(float dt) {
  if (left <= 0) return;
  left -= dt;
  // Only the frame that crosses zero gets past this; later ones stop at the first check.
  if (left > 0) return;
  if (Engine::SceneObject* shown = pill.Get()) shown->SetActive(false);
}
