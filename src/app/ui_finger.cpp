#include "app/ui_finger.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/scene/object_handle.h"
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

// Every object at the end of a path of names ("PostGamePopup/PlayButton": a play control
// somewhere under the post-game screen), hidden ones too, in the order a walk of the tree from
// its root meets them; the last names the object. A walk that left hidden branches out would
// meet the shown ones in the same order.
void CollectAtPath(const Engine::SceneObject& object, std::string_view path, std::vector<Engine::ObjectHandle>& out) {
  const std::size_t slash = path.find('/');
  const std::vector<Engine::Transform*>& children = object.GetTransform().Children();
  if (object.Name() == path.substr(0, slash)) {
    if (slash == std::string_view::npos)
      out.push_back(object.Handle());
    else
      for (const Engine::Transform* child : children) CollectAtPath(child->Object(), path.substr(slash + 1), out);
  }
  for (const Engine::Transform* child : children) CollectAtPath(child->Object(), path, out);
}

// The objects each path the bot asked for names on the shown canvases, kept while the tree and
// the canvases stay as they were: the bot looks every frame while it waits for a screen, and a
// walk of every canvas per look cost those frames more than the screen did. Destroyed objects
// read empty; hidden ones are passed over at each look.
struct PathsOnCanvases {
  unsigned long long treeChanges = ~0ull;
  std::vector<const Engine::Canvas*> canvases;
  std::vector<std::pair<std::string, std::vector<Engine::ObjectHandle>>> found;

  const std::vector<Engine::ObjectHandle>& At(Engine::World& world, std::string_view path) {
    const std::vector<Engine::Canvas*>& shown = world.System<Engine::UISystem>().Canvases();
    if (treeChanges != Engine::Transform::TreeChangeCount() || !std::equal(canvases.begin(), canvases.end(),
                                                                            shown.begin(), shown.end())) {
      treeChanges = Engine::Transform::TreeChangeCount();
      canvases.assign(shown.begin(), shown.end());
      found.clear();
    }
    for (const auto& [known, objects] : found)
      if (known == path) return objects;
    std::vector<Engine::ObjectHandle> objects;
    for (const Engine::Canvas* canvas : canvases) CollectAtPath(canvas->Object(), path, objects);
    return found.emplace_back(std::string(path), std::move(objects)).second;
  }
};

bool IsControl(const Engine::SceneObject& object) {
  return object.GetComponent<Engine::Button>() || object.GetComponent<Engine::Toggle>();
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
  // Of several, the last met, which is drawn on top.
  const std::vector<Engine::ObjectHandle>& objects = world.AppState<PathsOnCanvases>().At(world, controlName);
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    const Engine::SceneObject* object = it->Get();
    if (object && object->ActiveInHierarchy() && !object->IsDestroying() && IsControl(*object)) return object;
  }
  return nullptr;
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
