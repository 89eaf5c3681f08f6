/*
 * Builds a small menu and runs a fixed script of 60 frames on it. SetUp must run first, as the
 * script works through the popup pointer it stores and finds the controls by name. Each frame
 * queues input and changes the popup before stepping the world, then asks for the draw list.
 */
#include "menu_fixture.h"

#include "platform/ui/fade_group.h"
#include "platform/ui/toggle.h"

namespace Testing {

void MenuTest::SetUp() {
  Engine::SceneObject& canvas = MakeCanvas();
  MakeImage("Backdrop", canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  popup = &MakeImage("Popup", canvas, {.size = {800, 1000}}).Object();
  popup->AddComponent<Engine::FadeGroup>();
  Engine::Button& play = MakeButton("Play", *popup, {.size = {300, 150}});
  play.OnClick.Subscribe(Engine::HandlerKey::Tagged(this, 0), [this] { ++clicks; });
  Engine::Label& caption = MakeRect("Caption", play.Object()).AddComponent<Engine::Label>();
  caption.SetText("PLAY");
  caption.SetShadow({0, 0, 0, 0.5f}, {0, -4});
  Engine::SceneObject& sound = MakeRect("Sound", *popup, {.position = {0, -300}, .size = {150, 150}});
  sound.AddComponent<Engine::Image>();
  sound.AddComponent<Engine::Toggle>().SetCheckmark(&MakeImage("Check", sound).Object());
}

void MenuTest::PlayASecond() {
  for (int frame = 0; frame < 60; ++frame) {
    if (frame == 5) backend.TapAt(CentreOf("Play"));
    if (frame == 20) backend.PressAt(CentreOf("Sound"));
    if (frame == 25) backend.ReleaseAt(CentreOf("Sound"));
    // Hidden for frames 30 to 39, while its alpha and position go on changing.
    if (frame == 30) popup->SetActive(false);
    if (frame == 40) popup->SetActive(true);
    // Rises from 0 to 59/60.
    popup->GetComponent<Engine::FadeGroup>()->SetAlpha(static_cast<float>(frame) / 60);
    RectOf("Popup").SetAnchoredPosition({0, static_cast<float>(frame)});
    backend.Step();
    UI().DrawList();
  }
}

}  // namespace Testing
