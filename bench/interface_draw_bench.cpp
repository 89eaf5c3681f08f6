// Drawing a screen of the interface: some thirty elements and two hundred glyphs (a start screen
// with a quest panel), as the window draws it each frame. Two figures:
//   BM_InterfacePrepare  the CPU's part: the draw list and its quads (no display needed), with
//                        heap allocations per frame once settled;
//   BM_InterfaceSubmit   the GL calls that draw those quads and the wait for Mesa's software
//                        renderer to finish them, in a real window; submit_cpu_us is the calls alone.
// Run the second under a virtual display:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a build/release/bench_interface_draw_bench
#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "platform/gl/atlas_texture.h"
#include "platform/gl/draw_atlas.h"
#include "platform/gl/gl_window.h"
#include "platform/gl/ui_drawer.h"
#include "platform/gl/ui_quad_list.h"
#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/text/icons.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/ui_system.h"
#include "shipped_game.h"

namespace {

// Raised by the replaced operator new at the end of the file and never set back, so a reader takes
// the difference between two loads. It is initialised at compile time, so allocations made by
// other static initialisers before main already find it ready.
std::atomic<long> allocations{0};

using Engine::Color;
using Engine::FontFace;
using Engine::Vec2;

constexpr Color Ivory{0.949f, 0.922f, 0.867f}, Indigo{0.271f, 0.278f, 0.498f}, Ember{0.98f, 0.451f, 0.122f},
    Gold{1, 0.859f, 0.349f}, Cream{1, 0.949f, 0.878f};

// A start screen with its quest panel: the interface at its busiest between runs.
class StartScreen {
 public:
  // Builds the whole tree once: fonts and screen size first, then the sprite shapes whose ids the
  // images below need, then the elements from back to front. Nothing changes the tree afterwards,
  // so each frame measured draws the same screen.
  StartScreen(int width, int height) {
    ui().SetTextMeasure(ShippedData().fonts);
    ui().SetScreen({.width = width, .height = height});
    auto& sprites = world.AppState<Engine::SpriteAtlas>();
    const auto panel = sprites.Register("Panel", {.radius = 56});
    const auto shadow = sprites.Register("Shadow", {.radius = 64, .softness = 48});
    const auto card = sprites.Register("Card", {.radius = 32});
    const auto pill = sprites.Register("Pill", {.radius = 24});
    const auto disc = sprites.Register("Disc", {.kind = Engine::SpriteShape::Kind::Circle});

    Engine::SceneObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::RectTransform& back = Rect(canvas, {0.5f, 0.5f}, {}, {});
    back.Stretch();
    back.SetExtendsToScreenEdges(true);
    back.Object().AddComponent<Engine::Image>().SetGradient({0.75f, 0.92f, 0.93f}, {0.36f, 0.7f, 0.78f});
    Text(canvas, {0.5f, 1}, {0, -200}, FontFace::Display, 120, "CORNERLINE", Ivory);
    Text(canvas, {0.5f, 1}, {0, -330}, FontFace::Display, 56, std::string(Engine::Icons::Trophy) + " BEST 1280",
         Indigo);
    Text(canvas, {1, 1}, {-160, -60}, FontFace::Display, 56, std::string(Engine::Icons::Coin) + " 2450", Gold);

    // The shadow is made before the panel and is larger, 940 by 1000 against 900 by 940. With both
    // centred on their positions, it shows 20 units at either side and, being 30 lower, 60 at the
    // bottom and none at the top.
    Image(canvas, {0.5f, 0.5f}, {0, -30}, {940, 1000}, shadow, Indigo.WithAlpha(0.4f));
    Engine::SceneObject& quests = Image(canvas, {0.5f, 0.5f}, {0, 0}, {900, 940}, panel, Ivory.WithAlpha(0.94f));
    const char* descriptions[] = {"Make 45 turns in one run", "Score 250 points in one run",
                                  "Collapse the road 3 times in a row"};
    for (int i = 0; i < 3; ++i) {
      // The slots sit at -150, -410 and -670 from the panel's top edge; at 230 high and 260 apart
      // they leave 30 between them.
      Engine::SceneObject& slot = Image(quests, {0.5f, 1}, {0, -150 - float(i) * 260}, {820, 230}, card, Cream);
      Text(slot, {0, 1}, {70, -60}, FontFace::Display, 64, std::to_string(i + 1), Ember);
      Text(slot, {0.5f, 1}, {40, -60}, FontFace::Body, 40, descriptions[i], Indigo);
      Engine::SceneObject& track = Image(slot, {0.5f, 0}, {-60, 60}, {560, 36}, pill, Indigo.WithAlpha(0.25f));
      // The bar is a child of its track with the same size and no offset, so it covers the track
      // exactly and only the fill amount, 0.3, 0.5 and 0.7 for the three slots, lets the track
      // show.
      Image(track, {0.5f, 0.5f}, {}, {560, 36}, pill, Gold)
          .GetComponent<Engine::Image>()
          ->SetFillAmount(0.3f + 0.2f * float(i));
      Text(slot, {1, 0}, {-110, 60}, FontFace::Display, 48, std::string(Engine::Icons::Coin) + " 40", Gold);
    }
    Text(canvas, {0.5f, 0}, {0, 560}, FontFace::Body, 44, "You beat 75% of players", Indigo);
    Engine::SceneObject& play = Image(canvas, {0.5f, 0}, {0, 400}, {520, 160}, pill, Ember);
    Text(play, {0.5f, 0.5f}, {}, FontFace::Display, 72, std::string(Engine::Icons::Play) + " PLAY", Ivory);
    const char* icons[] = {Engine::Icons::Home, Engine::Icons::Cart, Engine::Icons::SoundOn};
    for (int i = 0; i < 3; ++i) {
      Engine::SceneObject& button = Image(canvas, {0.5f, 0}, {-200 + float(i) * 200, 200}, {144, 144}, disc, Indigo);
      Text(button, {0.5f, 0.5f}, {}, FontFace::Icons, 88, icons[i], Ivory);
    }
    Text(canvas, {0.5f, 0}, {0, 80}, FontFace::Display, 56, "TAP TO PLAY", Ivory);
    Text(quests, {0.5f, 0}, {0, 60}, FontFace::Body, 40, "Complete quests to earn coins", Indigo);
    Text(canvas, {0, 1}, {200, -60}, FontFace::Display, 48, "NEW BEST!", Gold);
    Text(canvas, {0.5f, 0}, {0, 660}, FontFace::Body, 40, "3 places to unlock", Indigo);
    // Comes after the last Register, so that the registry handed over holds all five shapes.
    atlas.Update(ShippedData().fonts.get(), &sprites);
  }

  // The work BM_InterfacePrepare times: the interface's draw list, turned into quads. The same
  // quad list is built into each time, so buffers grown by one call can serve the next.
  void Prepare() { quads.Build(ui().DrawList(), atlas); }

  // Declared first, so it is constructed before the world and destroyed after it; what the world
  // logs while it is set up and torn down is captured too.
  Engine::LogCapture quiet;
  Engine::World world;
  Engine::DrawAtlas atlas;
  Engine::UIQuadList quads;

 private:
  Engine::UISystem& ui() { return world.System<Engine::UISystem>(); }
  // Both anchors get the same point, so the element hangs from one spot of its parent and does not
  // stretch with it. The backdrop is the exception and calls Stretch afterwards.
  Engine::RectTransform& Rect(Engine::SceneObject& parent, Vec2 anchor, Vec2 at, Vec2 size) {
    Engine::SceneObject& object = world.CreateObject("Element", &parent.GetTransform());
    Engine::RectTransform& rect = object.AddComponent<Engine::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(at);
    rect.SetSizeDelta(size);
    return rect;
  }
  // Returns the scene object rather than the image, so that callers can hang texts and further
  // images from it.
  Engine::SceneObject& Image(Engine::SceneObject& parent, Vec2 anchor, Vec2 at, Vec2 size, Engine::SpriteId sprite,
                             Color colour) {
    Engine::Image& image = Rect(parent, anchor, at, size).Object().AddComponent<Engine::Image>();
    image.SetSprite(sprite);
    image.SetColor(colour);
    return image.Object();
  }
  // The box is 800 wide whatever the parent's width, and 1.4 times the text size high (56 for size
  // 40). The text is centred in it, so `at` places the middle of the text and not its left edge.
  void Text(Engine::SceneObject& parent, Vec2 anchor, Vec2 at, FontFace face, float size, std::string text,
            Color colour) {
    Engine::Label& label = Rect(parent, anchor, at, {800, size * 1.4f}).Object().AddComponent<Engine::Label>();
    label.SetFace(face);
    label.SetSize(size);
    label.SetText(std::move(text));
    label.SetColor(colour);
    label.SetTabularDigits(true);
    label.SetAlignment(Engine::HorizontalAlign::Center, Engine::VerticalAlign::Middle);
    // The shadow is drawn as an item of its own, which Describe skips by its isShadow flag but
    // which still adds to the quads.
    if (face == FontFace::Display) label.SetShadow(Indigo.WithAlpha(0.5f), {0, -6});
  }
};

// What the screen holds: its elements (a label with its shadow counts once), the glyphs of its
// texts (shadows left out) and the quads drawn.
void Describe(benchmark::State& state, StartScreen& screen) {
  int elements = 0;
  // Gathers the glyphs of all the lines; only its final size is read.
  std::vector<Engine::GlyphQuad> glyphs;
  for (const Engine::UIDrawItem& item : screen.world.System<Engine::UISystem>().DrawList().Items()) {
    if (item.isShadow) continue;
    ++elements;
    if (item.kind == Engine::UIDrawItem::Kind::Text)
      ShippedData().fonts->LayoutLine(item.face, item.text, item.size, item.tabularDigits, {}, glyphs);
  }
  state.counters["elements"] = elements;
  state.counters["glyphs"] = double(glyphs.size());
  // Comes from the last Build, so Prepare must have run before Describe is called.
  state.counters["quads"] = screen.quads.QuadCount();
}

void BM_InterfacePrepare(benchmark::State& state) {
  StartScreen screen(int(state.range(0)), int(state.range(1)));
  screen.Prepare();  // the atlas is made and every buffer grown here, outside the timing
  screen.Prepare();
  // Read after the warm-up calls, so that their allocations stay out of the figure.
  const long before = allocations.load();
  for (auto _ : state) screen.Prepare();
  // 3000 allocations over 1000 iterations would give 3. The right side is evaluated before the
  // counter's entry is made, so the entry's own allocation is not counted.
  state.counters["allocs_per_frame"] = double(allocations.load() - before) / double(state.iterations());
  Describe(state, screen);
}
// Width and height, read back as range(0) and range(1): the same 9:16 shape, the second with four
// times the pixels.
BENCHMARK(BM_InterfacePrepare)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

void BM_InterfaceSubmit(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run -a with LIBGL_ALWAYS_SOFTWARE=1");
    return;
  }
  const int width = int(state.range(0)), height = int(state.range(1));
  // Declared before the drawer and the texture, so it is destroyed after them, on the early return
  // as well, and its GL context outlives both.
  Engine::GlWindow window;
  std::string error;
  if (!window.Open({.width = width, .height = height, .vsync = false}, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  {
    StartScreen screen(width, height);
    // Built once only: the frames below submit these same quads, so the cost of making them stays
    // out of this benchmark.
    screen.Prepare();
    Engine::UIDrawer drawer;
    Engine::AtlasTexture texture;
    if (!drawer.Init(error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    // Draws one frame and returns the microseconds spent in Bind and Submit. The clear before and
    // the glFinish after are left out of that value, but count in the time the benchmark itself
    // reports.
    auto frame = [&] {
      glViewport(0, 0, width, height);
      glClear(GL_COLOR_BUFFER_BIT);
      const auto start = std::chrono::steady_clock::now();
      drawer.Submit(screen.quads, texture.Bind(screen.atlas), width, height);
      const auto submitted = std::chrono::steady_clock::now();
      // GL may queue the calls and return at once; this waits until they are carried out, so one
      // frame's drawing cannot spill into the next one's time.
      glFinish();
      return std::chrono::duration<double, std::micro>(submitted - start).count();
    };
    frame();  // the atlas's upload and the buffers' first growth
    double submitCpu = 0;
    for (auto _ : state) submitCpu += frame();
    state.counters["submit_cpu_us"] = submitCpu / double(state.iterations());
    Describe(state, screen);
  }
}
BENCHMARK(BM_InterfaceSubmit)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMicrosecond);

}  // namespace

// Every heap allocation of the process is counted. GCC takes the replaced operators for a
// mismatched pair once it inlines them; they are a pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
// The standard array and nothrow forms end up here by default, so they are counted too. A size of
// 0 asks for one byte, since malloc(0) may return null, which would be taken for a failure.
// Relaxed order is enough for a plain tally that orders no other data.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
// The compiler may call this form when it knows the size; free needs none, so both forms do the
// same.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
