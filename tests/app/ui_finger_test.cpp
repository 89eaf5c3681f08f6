#include "app/ui_finger.h"

#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

// The finger keeps what it found for a path between looks: every change to the tree that could
// alter the answer must be seen at the next look.
class UiFingerTest : public testing::Test {
 protected:
  Engine::SceneObject& MakeCanvas(const char* name) {
    Engine::SceneObject& canvas = world.CreateObject(name);
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    return canvas;
  }
  Engine::SceneObject& MakeControl(Engine::SceneObject& parent, const char* name) {
    Engine::SceneObject& control = world.CreateObject(name, &parent.GetTransform());
    control.AddComponent<Engine::RectTransform>();
    control.AddComponent<Engine::Image>().SetRaycastTarget(true);
    control.AddComponent<Engine::Button>();
    return control;
  }
  const Engine::SceneObject* Find(const char* path) { return UiFinger::Find(world, path); }

  Engine::World world;
};

TEST_F(UiFingerTest, SeesEveryChangeSinceItsLastLook) {
  Engine::SceneObject& canvas = MakeCanvas("Canvas");
  Engine::SceneObject& screen = world.CreateObject("Screen", &canvas.GetTransform());
  Engine::SceneObject& first = MakeControl(screen, "Go");
  Engine::SceneObject& second = MakeControl(screen, "Go");
  // Not a control: a name alone is not enough.
  world.CreateObject("Go", &screen.GetTransform()).AddComponent<Engine::RectTransform>();

  // Of two, the one drawn on top; a path needs its screen above the control.
  EXPECT_EQ(Find("Screen/Go"), &second);
  EXPECT_EQ(Find("Other/Go"), nullptr);

  second.SetActive(false);
  EXPECT_EQ(Find("Screen/Go"), &first);
  second.SetActive(true);
  EXPECT_EQ(Find("Screen/Go"), &second);

  Engine::SceneObject& third = MakeControl(screen, "Go");
  EXPECT_EQ(Find("Screen/Go"), &third);

  third.SetName("Stop");
  EXPECT_EQ(Find("Screen/Go"), &second);
  EXPECT_EQ(Find("Screen/Stop"), &third);

  world.Destroy(second);
  EXPECT_EQ(Find("Screen/Go"), &first) << "destroying, it is no longer there to press";
  world.Frame(1.0f / 60);
  EXPECT_EQ(Find("Screen/Go"), &first);

  // Moved out from under its screen.
  first.GetTransform().SetParent(&canvas.GetTransform());
  EXPECT_EQ(Find("Screen/Go"), nullptr);
  EXPECT_EQ(Find("Go"), &first);

  // A canvas shown later is searched too; one hidden is not.
  Engine::SceneObject& popups = MakeCanvas("Popups");
  popups.SetActive(false);
  Engine::SceneObject& popup = world.CreateObject("Popup", &popups.GetTransform());
  Engine::SceneObject& close = MakeControl(popup, "Close");
  EXPECT_EQ(Find("Popup/Close"), nullptr);
  popups.SetActive(true);
  EXPECT_EQ(Find("Popup/Close"), &close);
}

}  // namespace
