#include "app/ui_finger.h"

#include <algorithm>
#include <string>
#include <unordered_map>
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

// Whether the names of a path before its last ("PostGamePopup" of "PostGamePopup/PlayButton": a
// play control somewhere under the post-game screen) stand above the object, in that order.
bool IsUnder(const Engine::SceneObject& object, const std::vector<std::string_view>& above) {
  std::size_t left = above.size();
  for (const Engine::SceneObject* at = object.Parent(); at && left > 0; at = at->Parent())
    if (at->Name() == above[left - 1]) --left;
  return left == 0;
}

std::vector<std::string_view> NamesOf(std::string_view path) {
  std::vector<std::string_view> names;
  for (std::size_t slash = path.find('/'); slash != std::string_view::npos; slash = path.find('/')) {
    names.push_back(path.substr(0, slash));
    path = path.substr(slash + 1);
  }
  names.push_back(path);
  return names;
}

// Every object on the shown canvases by its name, hidden ones too, in drawing order, and the
// objects at the end of each path the bot asked for; kept while the canvases' trees stay as they
// were. The bot looks every frame while it waits for a screen, four looks a frame on a quest
// dialog, and a walk of the canvases per look cost those frames more than the screen did; now
// the canvases are walked once after they change, at the first look (after a scene load, the
// bot looks as the load ends). Destroyed objects read empty; hidden ones are passed over at
// each look.
class ObjectsOnCanvases {
 public:
  const std::vector<Engine::ObjectHandle>& AtPath(Engine::World& world, std::string_view path) {
    if (!IsCurrent(world.System<Engine::UISystem>().Canvases())) Index(world.System<Engine::UISystem>().Canvases());
    for (const auto& [known, objects] : byPath)
      if (known == path) return objects;
    std::vector<std::string_view> above = NamesOf(path);
    const std::string last(above.back());
    above.pop_back();
    std::vector<Engine::ObjectHandle> objects;
    if (const auto named = byName.find(last); named != byName.end())
      for (const Engine::ObjectHandle& handle : named->second)
        if (const Engine::SceneObject* object = handle.Get(); object && IsUnder(*object, above))
          objects.push_back(handle);
    return byPath.emplace_back(std::string(path), std::move(objects)).second;
  }

 private:
  struct IndexedCanvas {
    Engine::ObjectHandle object;
    unsigned long long treeStamp = 0;
  };

  bool IsCurrent(const std::vector<Engine::Canvas*>& shown) const {
    return std::equal(canvases.begin(), canvases.end(), shown.begin(), shown.end(),
                      [](const IndexedCanvas& indexed, const Engine::Canvas* canvas) {
                        const Engine::SceneObject& object = canvas->Object();
                        return indexed.object == object.Handle() && indexed.treeStamp == object.GetTransform().TreeStamp();
                      });
  }

  void Index(const std::vector<Engine::Canvas*>& shown) {
    canvases.clear();
    byName.clear();
    byPath.clear();
    for (const Engine::Canvas* canvas : shown) {
      const Engine::SceneObject& object = canvas->Object();
      canvases.push_back({object.Handle(), object.GetTransform().TreeStamp()});
      Add(object);
    }
  }

  void Add(const Engine::SceneObject& object) {
    byName[object.Name()].push_back(object.Handle());
    for (const Engine::Transform* child : object.GetTransform().Children()) Add(child->Object());
  }

  std::vector<IndexedCanvas> canvases;
  std::unordered_map<std::string, std::vector<Engine::ObjectHandle>> byName;
  std::vector<std::pair<std::string, std::vector<Engine::ObjectHandle>>> byPath;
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
  // Of several, the last, which is drawn on top.
  const std::vector<Engine::ObjectHandle>& objects = world.AppState<ObjectsOnCanvases>().AtPath(world, controlName);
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
  return {.at = middle, .control = control.Handle()};
}
