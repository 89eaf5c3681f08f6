// What the interface costs a frame: a menu of ~90 elements (a backdrop, three panels of rows with
// an icon, a caption and a button each). An idle headless frame must cost nothing; the window asks
// for the draw list every frame; a move, a popup shown or hidden and a tap each cost one layout or
// tree pass and no more.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/headless/headless_backend.h"
#include "platform/log.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_system.h"

namespace {

using Engine::SceneObject;
using Engine::Vec2;

// Members are built in this order and destroyed in reverse, so the log capture outlasts the world,
// and the world outlasts the backend built on it. The click handler keeps this object's address,
// so a Menu must stay where it was built.
struct Menu {
  Engine::LogCapture quiet;
  Engine::World world;
  Engine::HeadlessBackend backend{world};
  std::vector<SceneObject*> panels;
  // Each row overwrites it, so it ends as the button of the last row in the last panel.
  Engine::Button* button = nullptr;
  int clicks = 0;

  SceneObject& Rect(const std::string& name, SceneObject& parent, Vec2 position, Vec2 size) {
    SceneObject& object = world.CreateObject(name, &parent.GetTransform());
    auto& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return object;
  }

  Menu() {
    SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Rect("Backdrop", canvas, {}, {1080, 1920}).AddComponent<Engine::Image>().SetGradient({1, 1, 1, 1}, {0, 0, 0, 1});
    // Panel centres sit at y 600, 0 and -600, so panels 560 high leave gaps of 40. Rows 72 high,
    // stepping by 80 from 240 down to -240, stay inside their panel.
    for (int p = 0; p < 3; ++p) {
      SceneObject& panel = Rect("Panel", canvas, {0, 600.0f - 600.0f * static_cast<float>(p)}, {900, 560});
      panel.AddComponent<Engine::Image>();
      panels.push_back(&panel);
      for (int r = 0; r < 7; ++r) {
        SceneObject& row = Rect("Row", panel, {0, 240.0f - 80.0f * static_cast<float>(r)}, {860, 72});
        Rect("Icon", row, {-380, 0}, {64, 64}).AddComponent<Engine::Image>();
        Rect("Caption", row, {-100, 0}, {400, 64}).AddComponent<Engine::Label>().SetText("Reach 40 points");
        SceneObject& claim = Rect("Claim", row, {330, 0}, {180, 64});
        claim.AddComponent<Engine::Image>();
        button = &claim.AddComponent<Engine::Button>();
        Rect("Label", claim, {}, {160, 50}).AddComponent<Engine::Label>().SetText("CLAIM");
      }
    }
    // Subscribed after the loops, so only that last button counts its clicks.
    button->OnClick.Subscribe(Engine::HandlerKey::Tagged(this, 0), [this] { ++clicks; });
    // Pays for the first layout here, before timing begins, so that no timed pass carries it.
    UI().DrawList();
  }
  Engine::UISystem& UI() { return world.System<Engine::UISystem>(); }
};

void BM_IdleHeadlessFrame(benchmark::State& state) {
  Menu menu;
  for (auto _ : state) menu.backend.Step();
}
BENCHMARK(BM_IdleHeadlessFrame);

void BM_DrawListUnchanged(benchmark::State& state) {
  Menu menu;
  for (auto _ : state) benchmark::DoNotOptimize(menu.UI().DrawList().Items().data());
  state.counters["items"] = static_cast<double>(menu.UI().DrawList().Items().size());
}
BENCHMARK(BM_DrawListUnchanged);

void BM_DrawListAfterAMove(benchmark::State& state) {
  Menu menu;
  Engine::RectTransform& panel = *menu.panels[0]->GetComponent<Engine::RectTransform>();
  float y = 0;
  for (auto _ : state) {
    // Every pass sets a new height (1, 2, 3 and so on), so there is a real change to lay out each
    // time.
    panel.SetAnchoredPosition({0, y += 1});
    benchmark::DoNotOptimize(menu.UI().DrawList().Items().data());
  }
}
BENCHMARK(BM_DrawListAfterAMove);

void BM_DrawListAfterShowingAPanel(benchmark::State& state) {
  Menu menu;
  // Starts true because the panel is built shown: the first pass hides it, the next shows it, and
  // the figure averages the two.
  bool shown = true;
  for (auto _ : state) {
    menu.panels[1]->SetActive(shown = !shown);
    benchmark::DoNotOptimize(menu.UI().DrawList().Items().data());
  }
}
BENCHMARK(BM_DrawListAfterShowingAPanel);

void BM_FrameWithATap(benchmark::State& state) {
  Menu menu;
  // Read once, since nothing in the loop moves the button.
  const Vec2 at = menu.button->Object().GetComponent<Engine::RectTransform>()->ScreenRect().Center();
  for (auto _ : state) {
    menu.backend.TapAt(at);
    menu.backend.Step();
  }
  // Taps landing elsewhere would still yield a plausible time; one counted click is enough to
  // pass.
  if (menu.clicks == 0) state.SkipWithError("the taps missed the button");
}
BENCHMARK(BM_FrameWithATap);

}  // namespace
