#include "ui/notification_text.h"

#include <algorithm>

#include "platform/scene/scene_object.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"

// The notice is authored hidden, so this runs at its first showing, before it has moved.
void NotificationText::Awake() {
  rect = Object().GetComponent<Engine::RectTransform>();
  if (rect) startPos = rect->AnchoredPosition();
  startScale = GetTransform().LocalScale();
  if (textMesh && textMesh->HasShadow()) shadowAlpha = textMesh->ShadowColor().a;
}

void NotificationText::ShowDangeroadText() { Activate(dangeroadStartColor, DangeroadText); }

void NotificationText::ShowHypermodeText() { Activate(hypermodeStartColor, HypermodeText); }

void NotificationText::Activate(Engine::Color startColor, const char* text) {
  textColor = startColor;
  if (textMesh) textMesh->SetText(text);
  Object().SetActive(true);
  SetTextColour(startColor);
  ResetState();
}

void NotificationText::ResetState() {
  if (rect) rect->SetAnchoredPosition(startPos);
  GetTransform().SetLocalScale(startScale);
  currentBeforeDisappearTime = beforeDisappearTime;
}

// The growth is added, not multiplied, so it is the same whatever size the notice starts at.
void NotificationText::Update(float dt) {
  if (rect) rect->SetAnchoredPosition(rect->AnchoredPosition() + Engine::Vec2(0, moveYSpeed * dt));
  GetTransform().SetLocalScale(GetTransform().LocalScale() + Engine::Vec3{1, 1, 1} * (increaseScaleAmount * dt));
  currentBeforeDisappearTime -= dt;
  if (currentBeforeDisappearTime >= 0) return;
  textColor.a += (-1 / disappearTime) * dt;
  SetTextColour(textColor);
  if (textColor.a < 0) Object().SetActive(false);
}

// A shadow left at its own strength would darken into a ghost of the word as the word fades.
void NotificationText::SetTextColour(Engine::Color colour) {
  if (!textMesh) return;
  textMesh->SetColor(colour);
  if (textMesh->HasShadow())
    textMesh->SetShadow(textMesh->ShadowColor().WithAlpha(shadowAlpha * std::clamp(colour.a, 0.0f, 1.0f)),
                        textMesh->ShadowOffset());
}
