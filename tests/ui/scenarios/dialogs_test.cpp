/*
 * Follows the no-connection popup through being shown, closed and shown again in the launched
 * game. CreatePopup makes the object the first time and reuses it afterwards, restarting its
 * growth from half size to full size.
 */
#include <gtest/gtest.h>

#include "platform/scene/scene_object.h"
#include "ui/no_internet_connection_popup.h"
#include "ui/popup.h"
#include "ui/scenarios/screen_flow_fixture.h"

namespace {

using namespace Testing::Paths;

class DialogsTest : public Testing::ScreenFlowTest {};

// One copy per scene, under the screen flow's object, popping in from half size each time.
TEST_F(DialogsTest, TheNoInternetPopupIsMadeOnceAndPopsInEachTimeItIsShown) {
  Launch();
  NoInternetConnectionPopup::CreatePopup();
  Engine::SceneObject* popup = Find("UIManager/NoInternetConnectionPopup");
  ASSERT_TRUE(popup && popup->ActiveInHierarchy());
  EXPECT_EQ(popup->GetTransform().LocalScale().x, 0.5f);
  backend.RunSeconds(Popup::AppearSeconds * 0.5);
  EXPECT_GT(popup->GetTransform().LocalScale().x, 0.8f) << "an overshooting ease is past most of the way at half time";
  // With the half run above this makes one and a half times the animation's length, so the scale
  // has settled at exactly 1.
  backend.RunSeconds(Popup::AppearSeconds);
  EXPECT_EQ(popup->GetTransform().LocalScale().x, 1);

  Press("UIManager/NoInternetConnectionPopup/Panel/CloseButton");
  EXPECT_FALSE(popup->ActiveInHierarchy());
  NoInternetConnectionPopup::CreatePopup();
  EXPECT_EQ(Find("UIManager/NoInternetConnectionPopup"), popup) << "the same copy again";
  EXPECT_TRUE(popup->ActiveInHierarchy());
  // No frame has run since the call, so the scale is reset at once.
  EXPECT_EQ(popup->GetTransform().LocalScale().x, 0.5f) << "and its animation again";
  int copies = 0;
  // Counted among the children, because a lookup by path gives one object even if there were two.
  for (Engine::SceneObject* child : Find("UIManager")->Children())
    copies += child->Name() == "NoInternetConnectionPopup";
  EXPECT_EQ(copies, 1);
}

}  // namespace
