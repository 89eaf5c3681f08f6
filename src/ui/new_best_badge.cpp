/*
 * Plays one entrance when the badge starts: colour, scale and, where there is a rect, rotation
 * move together to the authored look. Each authored value is read before the starting one
 * overwrites it, since it is the tween's target. The sequence is kept so that destruction can kill
 * it.
 */
#include "ui/new_best_badge.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

void NewBestBadge::Awake() { image = Object().GetComponent<Engine::Image>(); }

// The image has no sprite colours of its own to show through a white tint: its authored colour
// is the look it fades in to.
void NewBestBadge::Start() {
  if (!image) return;
  Engine::Image* badge = image.Get();
  const Engine::ObjectHandle link = Object().Handle();
  const Engine::Color authoredColour = badge->GetColor();
  badge->SetColor({0, 0, 0, 0});
  const Engine::Vec3 authored = GetTransform().LocalScale();
  GetTransform().SetLocalScale(Engine::Vec3{1, 1, 1} * initialScale);

  Engine::SequenceHandle sequence = Engine::Sequence::Create({.link = link});
  sequence.Append(Engine::Tween::To([badge] { return badge->GetColor(); },
                                    [badge](Engine::Color c) { badge->SetColor(c); }, authoredColour, appearTime,
                                    {.link = link}));
  // Joined rather than appended, so it runs alongside the fade and both end after appearTime.
  sequence.Join(Engine::Tween::ScaleTo(GetTransform(), authored, appearTime));
  if (auto* rect = Object().GetComponent<Engine::RectTransform>()) {
    const float upright = rect->Rotation();
    // The tilt is added to the authored angle: a badge authored at 10 starts at 10 plus StartTilt
    // and settles at 10.
    rect->SetRotation(upright + StartTilt);
    sequence.Join(Engine::Tween::To([rect] { return rect->Rotation(); }, [rect](float r) { rect->SetRotation(r); },
                                    upright, appearTime, {.link = link}));
  }
  appear = sequence;
}

void NewBestBadge::OnDestroy() { appear.Kill(); }
