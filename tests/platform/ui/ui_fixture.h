#pragma once

#include <cmath>
#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"
#include "support/world_fixture.h"

namespace Testing {

inline std::string Describe(const Engine::UIRect& r) {
  return "[" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " + std::to_string(r.width) + ", " +
         std::to_string(r.height) + "]";
}

// Rects agree to a hundredth of a pixel (or of a canvas unit).
inline ::testing::AssertionResult SameRect(const Engine::UIRect& actual, const Engine::UIRect& expected) {
  const auto near = [](float a, float b) { return std::fabs(a - b) <= 0.01f; };
  if (near(actual.x, expected.x) && near(actual.y, expected.y) && near(actual.width, expected.width) &&
      near(actual.height, expected.height))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << Describe(actual) << " where " << Describe(expected) << " was expected";
}

// Where a rect sits in its parent, with the engine's defaults.
struct Placement {
  Engine::Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Engine::Vec2 pivot{0.5f, 0.5f};
  Engine::Vec2 position{};
  Engine::Vec2 size{100, 100};
};

// A world driven by the headless backend on its default 1080 x 1920 screen, and small builders
// of UI trees. Objects are found again by name.
class UITest : public WorldTest {
 protected:
  Engine::HeadlessBackend backend{world};

  Engine::UISystem& UI() { return world.System<Engine::UISystem>(); }

  Engine::SceneObject& MakeCanvas(const std::string& name = "Canvas", int sortOrder = 0) {
    Engine::SceneObject& object = world.CreateObject(name);
    object.AddComponent<Engine::Canvas>().SetSortOrder(sortOrder);
    return object;
  }
  Engine::SceneObject& MakeRect(const std::string& name, Engine::SceneObject& parent, const Placement& at = {}) {
    Engine::SceneObject& object = world.CreateObject(name, &parent.GetTransform());
    Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetAnchors(at.anchorMin, at.anchorMax);
    rect.SetPivot(at.pivot);
    rect.SetAnchoredPosition(at.position);
    rect.SetSizeDelta(at.size);
    return object;
  }
  Engine::Image& MakeImage(const std::string& name, Engine::SceneObject& parent, const Placement& at = {}) {
    return MakeRect(name, parent, at).AddComponent<Engine::Image>();
  }
  Engine::Button& MakeButton(const std::string& name, Engine::SceneObject& parent, const Placement& at = {}) {
    return MakeImage(name, parent, at).Object().AddComponent<Engine::Button>();
  }

  Engine::SceneObject& Find(const std::string& name) {
    Engine::SceneObject* object = world.FindObject(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  Engine::RectTransform& RectOf(const std::string& name) {
    return *Find(name).GetComponent<Engine::RectTransform>();
  }
  Engine::UIRect ScreenRectOf(const std::string& name) { return RectOf(name).ScreenRect(); }
  Engine::Vec2 CentreOf(const std::string& name) { return ScreenRectOf(name).Center(); }
  // The name of the object whose graphic a tap at the point hits, or "" for none.
  std::string HitAt(Engine::Vec2 point) {
    const Engine::Graphic* hit = UI().HitTest(point);
    return hit ? hit->Object().Name() : "";
  }

  // One frame in which the pointer goes down and up over the named object's centre.
  void TapOn(const std::string& name) {
    backend.TapAt(CentreOf(name));
    backend.Step();
  }
};

}  // namespace Testing
