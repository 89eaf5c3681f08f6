// The dump tools and tests read the screen through: paths, screen rects, texts and whether a tap
// there reaches a control.
#include "ui_fixture.h"

namespace {

class DumpTest : public Testing::UITest {};

TEST_F(DumpTest, ListsVisibleElementsWithTheirPathsRectsTextsAndTaps) {
  Engine::SceneObject& manager = MakeCanvas("UIManager");
  Engine::SceneObject& popup =
      MakeRect("StartPopup", manager, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  Engine::SceneObject& panel = MakeImage("Panel", popup, {.size = {800, 600}}).Object();
  Engine::SceneObject& play = MakeButton("PlayButton", panel, {.size = {300, 150}}).Object();
  MakeRect("Caption", play, {.size = {200, 60}}).AddComponent<Engine::Label>().SetText("PLAY");
  MakeButton("Locked", panel, {.position = {0, -200}, .size = {200, 100}}).SetInteractable(false);
  // Covered by a later sibling: there but out of reach.
  MakeButton("Covered", popup, {.position = {0, 600}, .size = {200, 100}});
  MakeImage("Cover", popup, {.position = {0, 600}, .size = {400, 200}});
  MakeImage("Gone", popup).Object().SetActive(false);
  MakeImage("Clear", popup, {.position = {0, -600}}).SetColor({0, 0, 0, 0});  // a dimming switched off

  EXPECT_EQ(UI().DumpJson(),
            R"([{"path":"UIManager/StartPopup/Panel","rect":[140.0,660.0,800.0,600.0],"taps":false},)"
            R"({"path":"UIManager/StartPopup/Panel/PlayButton","rect":[390.0,885.0,300.0,150.0],"taps":true},)"
            R"({"path":"UIManager/StartPopup/Panel/PlayButton/Caption","rect":[440.0,930.0,200.0,60.0],"text":"PLAY",)"
            R"("text_rect":[487.2,936.0,105.6,48.0],"taps":true},)"
            R"({"path":"UIManager/StartPopup/Panel/Locked","rect":[440.0,1110.0,200.0,100.0],"taps":false},)"
            R"({"path":"UIManager/StartPopup/Covered","rect":[440.0,310.0,200.0,100.0],"covered":true,"taps":false},)"
            R"({"path":"UIManager/StartPopup/Cover","rect":[340.0,260.0,400.0,200.0],"taps":false}])");
}

}  // namespace
