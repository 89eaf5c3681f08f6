// What the interface hands a drawer: visible graphics in draw order, placed on the screen, with
// their final colours.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/fade_group.h"
#include "ui_fixture.h"

namespace {

using Engine::Color;
using Engine::SceneObject;
using Engine::UIDrawItem;
using Testing::SameRect;

// Adds a view of the draw list as plain names, so a test can compare the whole draw order in one
// expectation.
class DrawListTest : public Testing::UITest {
 protected:
  // Asks the UI for its draw list on each call, so the names reflect changes made since the last
  // one. A label with a shadow yields two items that share one graphic; the suffix tells them
  // apart.
  std::vector<std::string> DrawnNames() {
    std::vector<std::string> names;
    for (const UIDrawItem& item : UI().DrawList().Items())
      names.push_back(item.graphic->Object().Name() + (item.isShadow ? " shadow" : ""));
    return names;
  }
};

// Top is made first but has sort order 5, so its image comes after all of Main's tree. Within Main
// a parent precedes its children and a whole subtree precedes the next sibling, which puts Inner
// before Sibling. Hiding Hidden takes UnderHidden out too.
TEST_F(DrawListTest, CanvasesBySortOrderThenEachTreeDepthFirst) {
  SceneObject& top = MakeCanvas("Top", 5);
  MakeImage("TopImage", top);
  SceneObject& main = MakeCanvas("Main", 0);
  SceneObject& panel = MakeImage("Panel", main).Object();
  MakeImage("First", panel);
  SceneObject& second = MakeImage("Second", panel).Object();
  MakeImage("Inner", second);
  MakeImage("Sibling", main);
  SceneObject& hidden = MakeImage("Hidden", main).Object();
  MakeImage("UnderHidden", hidden);
  hidden.SetActive(false);
  MakeRect("Empty", main).AddComponent<Engine::Label>();  // no text, nothing to draw

  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Panel", "First", "Second", "Inner", "Sibling", "TopImage"}));
  // Below Main's 0, so the next list must start with Top's tree; an order kept from the first draw
  // would fail here.
  top.GetComponent<Engine::Canvas>()->SetSortOrder(-1);
  EXPECT_EQ(DrawnNames().front(), "TopImage");
}

// The tree keeps each element's parts between rebuilds; one added to an element already drawn
// counts from the next draw.
TEST_F(DrawListTest, PartsAddedToAnElementAlreadyDrawnCountFromTheNextDraw) {
  SceneObject& canvas = MakeCanvas();
  MakeImage("Before", canvas);
  SceneObject& late = MakeRect("Late", canvas);
  // This draw has to come before the components are added: it makes the tree take in Late while it
  // still has no graphic.
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Before"}));
  late.AddComponent<Engine::FadeGroup>().SetAlpha(0.5f);
  late.AddComponent<Engine::Image>();
  const std::vector<UIDrawItem>& items = UI().DrawList().Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[1].graphic->Object().Name(), "Late");
  EXPECT_FLOAT_EQ(items[1].top.a, 0.5f) << "its fade group too";
}

TEST_F(DrawListTest, FadeGroupsMultiplyAlphaDownTheirSubtree) {
  SceneObject& canvas = MakeCanvas();
  SceneObject& popup = MakeImage("Popup", canvas).Object();
  popup.GetComponent<Engine::Image>()->SetColor({1, 1, 1, 0.8f});
  popup.AddComponent<Engine::FadeGroup>().SetAlpha(0.5f);
  SceneObject& row = MakeRect("Row", popup);
  row.AddComponent<Engine::FadeGroup>().SetAlpha(0.5f);
  MakeImage("Icon", row).SetColor({0.2f, 0.4f, 0.6f, 0.8f});

  const std::vector<UIDrawItem>& items = UI().DrawList().Items();
  ASSERT_EQ(items.size(), 2u);
  // A group also fades the graphic on its own object: 0.8 * 0.5 = 0.4.
  EXPECT_FLOAT_EQ(items[0].top.a, 0.4f);
  // Both groups apply to the icon, 0.8 * 0.5 * 0.5 = 0.2, and its red, green and blue stay as set.
  EXPECT_EQ(items[1].top, Color(0.2f, 0.4f, 0.6f, 0.2f));
  popup.GetComponent<Engine::FadeGroup>()->SetAlpha(0);
  EXPECT_TRUE(UI().DrawList().Empty()) << "a faded-out popup hands the drawer nothing";
}

TEST_F(DrawListTest, ItemsCarryTheirGeometryGradientFillAndText) {
  SceneObject& canvas = MakeCanvas();
  Engine::Image& backdrop = MakeImage("Backdrop", canvas, {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}});
  // Top colour first, then bottom. The colour set next multiplies both ends rather than replacing
  // them, so each keeps its hue and ends with alpha 0.5.
  backdrop.SetGradient({1, 0, 0, 1}, {0, 0, 1, 1});
  backdrop.SetColor({1, 1, 1, 0.5f});
  Engine::Image& bar = MakeImage("Bar", canvas, {.size = {400, 40}});
  bar.SetFillAmount(0.25f);
  // Anchor and pivot at the top left put the label's local origin on the screen's top-left corner.
  // Local y points up, so the text below has negative y.
  Engine::Label& score =
      MakeRect("Score", canvas, {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .size = {600, 200}})
          .AddComponent<Engine::Label>();
  score.SetText("42");
  score.SetSize(100);
  score.SetAlignment(Engine::HorizontalAlign::Left, Engine::VerticalAlign::Top);
  score.SetShadow({0, 0, 0.5f, 1}, {4, -6});
  score.SetColor({1, 1, 0.9f, 1});

  // The shadow comes just before its text so that the text is drawn over it. This order also fixes
  // the indices used below: 2 is the shadow, 3 the text.
  EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"Backdrop", "Bar", "Score shadow", "Score"}));
  const std::vector<UIDrawItem>& items = UI().DrawList().Items();
  EXPECT_EQ(items[0].top, Color(1, 0, 0, 0.5f));
  EXPECT_EQ(items[0].bottom, Color(0, 0, 1, 0.5f));
  EXPECT_EQ(items[0].corners[0], Engine::Vec2(0, 1920)) << "bottom-left, in screen pixels";
  EXPECT_EQ(items[0].corners[2], Engine::Vec2(1080, 0));
  // The full bar spans x -200 to 200; 400 * 0.25 leaves 100 units from the left edge, at full
  // height.
  EXPECT_TRUE(SameRect(items[1].localRect, {-200, -20, 100, 40})) << "a quarter of the bar, from the left";
  // Corner 1 is the top left: from the screen's centre, 540 - 200 = 340 and 960 - 20 = 940.
  EXPECT_EQ(items[1].corners[1], Engine::Vec2(340, 940));

  // The estimate without fonts: ascent 0.8 em, so a top-aligned line's baseline is 80 below the top.
  const UIDrawItem& text = items[3];
  EXPECT_EQ(text.kind, UIDrawItem::Kind::Text);
  EXPECT_EQ(text.text, "42");
  EXPECT_FLOAT_EQ(text.size, 100);
  EXPECT_EQ(text.baselineLeft, Engine::Vec2(0, -80));
  EXPECT_EQ(text.top, Color(1, 1, 0.9f, 1));
  // The text's baseline moved by the shadow's offset: 0 + 4 and -80 - 6.
  EXPECT_EQ(items[2].baselineLeft, Engine::Vec2(4, -86));
  EXPECT_EQ(items[2].top, Color(0, 0, 0.5f, 1));
  // Screen y points down, so 80 units below the label's top becomes y 80.
  EXPECT_EQ(text.screenFromLocal.Apply(text.baselineLeft), Engine::Vec2(0, 80));
  EXPECT_TRUE(SameRect(score.TextBounds(), {0, -100, 110, 100}));
}

TEST_F(DrawListTest, LabelsAreMeasuredWithTheMeasureTheSystemIsGiven) {
  // One em per character, clearly wider than the estimate, so the bounds show which measure was
  // used.
  struct WideMeasure : Engine::TextMeasure {
    Engine::TextMetrics Metrics(Engine::FontFace, float size) const override { return {size, 0, size}; }
    float LineWidth(Engine::FontFace, std::string_view text, float size, bool) const override {
      return size * static_cast<float>(text.size());
    }
  };
  Engine::Label& label = MakeRect("Label", MakeCanvas(), {.size = {1000, 100}}).AddComponent<Engine::Label>();
  label.SetText("abcd");
  label.SetSize(50);
  label.SetAlignment(Engine::HorizontalAlign::Right, Engine::VerticalAlign::Bottom);
  UI().SetTextMeasure(std::make_shared<WideMeasure>());
  // Four characters at size 50 are 200 wide. Right-aligned in a rect from -500 to 500 they start
  // at 300, and the line rests on the bottom edge at -50.
  EXPECT_TRUE(SameRect(label.TextBounds(), {300, -50, 200, 50}));
  // The label has just been measured with the wide measure, so the swap must also discard that
  // width. Null selects the built-in estimate.
  UI().SetTextMeasure(nullptr);
  EXPECT_TRUE(SameRect(label.TextBounds(), {390, -50, 110, 50})) << "back to the estimate";
}

// Counts the lines it measures, and makes a line's width depend on all that may change it.
struct CountingMeasure : Engine::TextMeasure {
  Engine::TextMetrics Metrics(Engine::FontFace, float size) const override { return {size, 0, size}; }
  float LineWidth(Engine::FontFace face, std::string_view text, float size, bool tabular) const override {
    ++lines;
    // The extra 7 and 3 make a change of face or of tabular digits show in the width, not just in
    // the count.
    return size * static_cast<float>(text.size()) + (face == Engine::FontFace::Display ? 7 : 0) + (tabular ? 3 : 0);
  }
  // Mutable because LineWidth is const in the interface.
  mutable int lines = 0;
};

struct LabelChange {
  const char* name;
  void (*change)(Engine::Label&);
};

class LabelMeasureTest : public DrawListTest, public ::testing::WithParamInterface<LabelChange> {};

// The window asks for every label's placement at every frame: a label is measured when it first
// shows and again only when something its width depends on changed, and then it alone.
TEST_P(LabelMeasureTest, OnlyTheChangedLabelIsMeasuredAgain) {
  // Shared with the UI, so the test can read the count while the labels are being measured.
  auto measure = std::make_shared<CountingMeasure>();
  UI().SetTextMeasure(measure);
  Engine::SceneObject& canvas = MakeCanvas();
  Engine::Label& changed = MakeRect("Changed", canvas, {.size = {1000, 100}}).AddComponent<Engine::Label>();
  Engine::Label& other = MakeRect("Other", canvas, {.size = {1000, 100}}).AddComponent<Engine::Label>();
  changed.SetText("12");
  other.SetText("34");
  UI().DrawList();
  UI().DrawList();
  EXPECT_EQ(measure->lines, 2) << "each label once";

  GetParam().change(changed);
  UI().DrawList();
  // Two from the first draw plus one. Measuring both labels again would give 4, missing the change
  // 2.
  EXPECT_EQ(measure->lines, 3);
  // Kept after the count check, since this direct call raises the count too. For the Size case it
  // gives 20 * 2 = 40.
  const float expected = measure->LineWidth(changed.Face(), changed.Text(), changed.Size(), changed.TabularDigits());
  EXPECT_FLOAT_EQ(changed.TextBounds().width, expected);
}

// One case for each argument that LineWidth takes; the name becomes the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Changes, LabelMeasureTest,
    ::testing::Values(LabelChange{"Text", [](Engine::Label& l) { l.SetText("123"); }},
                      LabelChange{"Face", [](Engine::Label& l) { l.SetFace(Engine::FontFace::Display); }},
                      LabelChange{"Size", [](Engine::Label& l) { l.SetSize(20); }},
                      LabelChange{"TabularDigits", [](Engine::Label& l) { l.SetTabularDigits(true); }}),
    [](const ::testing::TestParamInfo<LabelChange>& info) { return std::string(info.param.name); });

}  // namespace
