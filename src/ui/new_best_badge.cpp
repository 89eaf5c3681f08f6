#include "ui/new_best_badge.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

void NewBestBadge::Awake() { image = Object().GetComponent<Engine::Image>(); }

void NewBestBadge::Start() {
  if (!image) return;
  Engine::Image* badge = image.Get();
  const Engine::ObjectHandle link = Object().Handle();
  badge->SetColor({0, 0, 0, 0});
  const Engine::Vec3 authored = GetTransform().LocalScale();
  GetTransform().SetLocalScale(Engine::Vec3{1, 1, 1} * initialScale);

  Engine::SequenceHandle sequence = Engine::Sequence::Create({.link = link});
  sequence.Append(Engine::Tween::To([badge] { return badge->GetColor(); }, [badge](Engine::Color c) { badge->SetColor(c); },
                                    Engine::Color(1, 1, 1, 1), appearTime, {.link = link}));
  sequence.Join(Engine::Tween::ScaleTo(GetTransform(), authored, appearTime));
  if (auto* rect = Object().GetComponent<Engine::RectTransform>()) {
    const float upright = rect->Rotation();
    rect->SetRotation(upright + StartTilt);
    sequence.Join(Engine::Tween::To([rect] { return rect->Rotation(); }, [rect](float r) { rect->SetRotation(r); },
                                    upright, appearTime, {.link = link}));
  }
  appear = sequence;
}

void NewBestBadge::OnDestroy() { appear.Kill(); }
