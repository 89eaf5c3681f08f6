/*
 * Measures the laid-out start, run and post-game screens at five screen sizes and fails where
 * controls or texts collide, leave the screen or outgrow their limits. Each case sets fonts and
 * size first, then drives the game from screen to screen. At each stop the UI system's JSON dump
 * becomes a flat list of elements, and the checks run over that list.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/json.h"
#include "platform/text/font_library.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_system.h"
#include "support/shipped_fonts.h"
#include "ui/scenarios/screen_flow_fixture.h"

namespace {

using namespace Testing::Paths;
using Engine::Json::Value;

// textRect is filled only when hasText is set, so test the flag before comparing it.
struct Element {
  std::string path;
  Engine::UIRect rect;
  bool isControl = false;
  bool hasText = false;
  std::string text;
  Engine::UIRect textRect;
};

// Expects an array of at least four items, in the order x, y, width, height; an item that is not a
// number reads as 0.
Engine::UIRect RectOf(const Value& list) {
  const Value::Array& r = *list.AsArray();
  auto at = [&](std::size_t i) { return static_cast<float>(r[i].AsDouble().value_or(0)); };
  return {at(0), at(1), at(2), at(3)};
}

// Both axes must cross by more than a pixel. With x spans 0 to 100 and 99 to 200, 99 + 1 < 100 is
// false, so they pass; a second span starting at 98 counts as crossing.
bool Overlap(const Engine::UIRect& a, const Engine::UIRect& b) {
  // A pixel of touching is not overlapping.
  return a.x + 1 < b.x + b.width && b.x + 1 < a.x + a.width && a.y + 1 < b.y + b.height && b.y + 1 < a.y + a.height;
}

// Half a pixel of slack on each side keeps fractional positions from failing.
bool Inside(const Engine::UIRect& inner, const Engine::UIRect& outer) {
  return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
         inner.x + inner.width <= outer.x + outer.width + 0.5f &&
         inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// The size test must come first: for a shorter text the subtraction would wrap and substr would
// throw.
bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// The screens measured with the fonts the game ships, on the shapes of screen players hold: a
// 9:16 and a 9:21 phone, a 3:4 tablet, and the window's default size.
class LayoutTest : public Testing::ScreenFlowTest, public testing::WithParamInterface<Engine::ScreenInfo> {
 protected:
  void SetUp() override {
    world.System<Engine::UISystem>().SetTextMeasure(Engine::FontLibrary::Load(Testing::ShippedFontsFolder()));
    backend.SetScreen(GetParam());
  }

  std::vector<Element> OnScreen() {
    const Engine::Json::ParseResult dump = Engine::Json::Parse(world.System<Engine::UISystem>().DumpJson());
    std::vector<Element> elements;
    for (const Value& item : *dump.value.AsArray()) {
      Element e;
      e.path = *item.Find("path")->AsString();
      e.rect = RectOf(*item.Find("rect"));
      // Controls are known only by their path's ending, so one named otherwise escapes the size
      // and overlap checks.
      e.isControl = EndsWith(e.path, "Button");
      if (const Value* text = item.Find("text"); text && !text->AsString()->empty()) {
        e.hasText = true;
        e.text = *text->AsString();
        e.textRect = RectOf(*item.Find("text_rect"));
      }
      elements.push_back(e);
    }
    return elements;
  }

  // Controls a thumb can hit, apart; text on the screen and clear of other text.
  void ExpectTidy(const char* screen) {
    SCOPED_TRACE(screen);
    const Engine::ScreenInfo size = GetParam();
    const Engine::UIRect whole{0, 0, static_cast<float>(size.width), static_cast<float>(size.height)};
    // The limit is 144 canvas units in screen pixels, less half a pixel: at a scale of 0.5 it is
    // 71.5.
    const float smallestTarget = 144 * world.System<Engine::UISystem>().CanvasScale() - 0.5f;
    const std::vector<Element> elements = OnScreen();
    // An empty list would pass the loops below without checking anything.
    ASSERT_FALSE(elements.empty());
    for (std::size_t i = 0; i < elements.size(); ++i) {
      const Element& a = elements[i];
      if (a.isControl) {
        EXPECT_TRUE(Inside(a.rect, whole)) << a.path;
        EXPECT_GE(a.rect.width, smallestTarget) << a.path;
        EXPECT_GE(a.rect.height, smallestTarget) << a.path;
      }
      if (a.hasText) {
        EXPECT_TRUE(Inside(a.textRect, whole)) << a.path;
        EXPECT_TRUE(Inside(a.textRect, a.rect)) << a.path << ": \"" << a.text << "\" is wider than its box";
      }
      // Starting at i + 1 takes each pair once and never sets an element against itself.
      for (std::size_t j = i + 1; j < elements.size(); ++j) {
        const Element& b = elements[j];
        // Controls are compared only with controls and texts with texts, since a label may rightly
        // lie on its button.
        if (a.isControl && b.isControl) {
          EXPECT_FALSE(Overlap(a.rect, b.rect)) << a.path << " and " << b.path;
        }
        if (a.hasText && b.hasText) {
          EXPECT_FALSE(Overlap(a.textRect, b.textRect)) << a.path << " and " << b.path;
        }
      }
    }
  }
};

TEST_P(LayoutTest, NothingOverlapsOnTheStartTheRunAndThePostGameScreens) {
  UseEvenRoad();
  StoreSetting("bestScore", 123456);
  StoreSetting("totalCoins", 9876543);
  Launch();
  ExpectTidy("start screen");

  Play(StartPlay);
  Tap();
  TurnAt(0);
  ExpectTidy("run");

  ASSERT_TRUE(RunUntilDead(10));
  backend.RunSeconds(Delay() + data.screens.beforeTranslateDelay + 0.3);
  ASSERT_TRUE(Shown(PostGame));
  ExpectTidy("post-game screen");
}

INSTANTIATE_TEST_SUITE_P(Screens, LayoutTest,
                         testing::Values(Engine::ScreenInfo{1080, 1920}, Engine::ScreenInfo{1080, 2520},
                                         Engine::ScreenInfo{1536, 2048}, Engine::ScreenInfo{540, 960},
                                         Engine::ScreenInfo{1080, 2340, 0, 90, 0, 60}),
                         [](const testing::TestParamInfo<Engine::ScreenInfo>& info) {
                           // Test names must be unique and may not contain spaces or punctuation,
                           // hence forms such as 540x960.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) +
                                  (info.param.safeTop > 0 ? "WithNotch" : "");
                         });

}  // namespace
