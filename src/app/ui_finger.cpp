#include "app/ui_finger.h"

#include <vector>

#include "platform/scene/scene_object.h"
#include "platform/scene/transform.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_system.h"

namespace {

bool IsControl(const Engine::SceneObject& object) {
  return object.GetComponent<Engine::Button>() || object.GetComponent<Engine::Toggle>();
}

// A shown object at the end of a path of names ("PostGamePopup/PlayButton": a play control
// somewhere under the post-game screen), the last names a control. Of several, the last in the
// tree, which is drawn on top. Walks the transforms' own child lists: the bot looks every frame
// while it waits for a screen, and must not cost the frame more than the screen does.
const Engine::SceneObject* FindShown(const Engine::SceneObject& object, std::string_view path) {
  if (!object.ActiveInHierarchy() || object.IsDestroying()) return nullptr;
  const std::size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const Engine::SceneObject* found = nullptr;
  const std::vector<Engine::Transform*>& children = object.GetTransform().Children();
  if (object.Name() == first) {
    if (slash == std::string_view::npos) {
      if (IsControl(object)) found = &object;
    } else {
      for (const Engine::Transform* child : children)
        if (const Engine::SceneObject* below = FindShown(child->Object(), path.substr(slash + 1))) found = below;
    }
  }
  for (const Engine::Transform* child : children)
    if (const Engine::SceneObject* below = FindShown(child->Object(), path)) found = below;
  return found;
}

bool IsWithin(const Engine::SceneObject& object, const Engine::SceneObject& ancestor) {
  for (const Engine::SceneObject* at = &object; at; at = at->Parent())
    if (at == &ancestor) return true;
  return false;
}

}  // namespace

std::string UiFinger::PathOf(const Engine::SceneObject& object) {
  std::vector<const Engine::SceneObject*> chain;
  for (const Engine::SceneObject* at = &object; at; at = at->Parent()) chain.push_back(at);
  std::string path;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) path += (path.empty() ? "" : "/") + (*it)->Name();
  return path;
}

const Engine::SceneObject* UiFinger::Find(Engine::World& world, std::string_view controlName) {
  // Controls live on canvases; the rest of the scene need not be searched.
  const Engine::SceneObject* control = nullptr;
  for (const Engine::Canvas* canvas : world.System<Engine::UISystem>().Canvases())
    if (const Engine::SceneObject* found = FindShown(canvas->Object(), controlName)) control = found;
  return control;
}

UiFinger::Aim UiFinger::AimAt(Engine::World& world, std::string_view controlName) {
  const Engine::SceneObject* control = Find(world, controlName);
  if (!control) return {.problem = "the control \"" + std::string(controlName) + "\" is not on screen"};
  return AimAt(world, *control, controlName);
}

UiFinger::Aim UiFinger::AimAt(Engine::World& world, const Engine::SceneObject& control, std::string_view name) {
  // Built only when the control cannot be pressed: the bot asks every frame while it waits.
  auto problem = [&control, name](std::string_view what) {
    const std::string named = name.empty() ? PathOf(control) : std::string(name);
    return Aim{.problem = "the control \"" + named + "\" " + std::string(what)};
  };
  if (!control.ActiveInHierarchy() || control.IsDestroying()) return problem("is not on screen");
  if (const auto* button = control.GetComponent<Engine::Button>(); button && !button->Interactable())
    return problem("is switched off");
  const auto* rect = control.GetComponent<Engine::RectTransform>();
  if (!rect) return problem("has no place on screen");

  const Engine::Vec2 middle = rect->ScreenRect().Center();
  Engine::UISystem& ui = world.System<Engine::UISystem>();
  Engine::Graphic* hit = ui.HitTest(middle);
  if (!hit) return problem("does not take taps");
  if (!IsWithin(hit->Object(), control))
    return problem("is covered by \"" + PathOf(hit->Object()) + "\"");
  return {.at = middle};
}
