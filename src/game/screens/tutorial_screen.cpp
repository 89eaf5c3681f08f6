#include <cmath>
#include <string>
#include <utility>

#include "game/data/screens_data.h"
#include "game/screens/screen_look.h"
#include "game/screens/screens.h"
#include "game/screens/ui_builder.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"
#include "platform/text/icons.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/sprite_atlas.h"
#include "platform/ui/toggle.h"
#include "ui/tutorial_close_button.h"
#include "ui/tutorial_popup.h"

namespace Game::Screens {

namespace Look = ScreenLook;
using namespace UIBuilder;

namespace {

// The demonstration is laid out on the reference canvas, from its middle.
constexpr Engine::Vec2 DemonstrationSize{1080, 1920};
constexpr float RoadWidth = 110;
constexpr float OutlineWidth = 12;
// The road starts below the car and runs on past where it drives off.
constexpr float RoadLeadIn = 200;
constexpr float RoadRunOut = 60;
constexpr Engine::Color Backdrop = Look::Rgb(0x2B2C5A, 0.88f);
constexpr Engine::Color TapPointColour = Look::Rgb(0xFFDB59, 0.9f);
constexpr const char* CarShape = "TutorialCar";
// The car's nose points up the screen; turned an eighth either way it runs along the road.
constexpr float FacingRight = -45, FacingLeft = 45;
// The hand's fingertip, in its glyph's box: where the hand's positions are measured.
constexpr Engine::Vec2 Fingertip{0.4f, 0.93f};

Engine::SceneObject& Piece(Engine::SceneObject& parent, const std::string& name, Engine::Vec2 from, Engine::Vec2 to,
                           float width, float extendFrom, float extendTo, Engine::Color colour) {
  const Engine::Vec2 along = to - from;
  const float length = std::hypot(along.x, along.y);
  const Engine::Vec2 unit = along * (1 / length);
  const Engine::Vec2 start = from - unit * extendFrom, end = to + unit * extendTo;
  Engine::SceneObject& piece =
      Element(parent, name, At(Centre, (start + end) * 0.5f, {length + extendFrom + extendTo, width}));
  piece.GetComponent<Engine::RectTransform>()->SetRotation(std::atan2(along.y, along.x) * 57.2957795f);
  AddImage(piece, colour);
  return piece;
}

// The road's zig-zag through the car's stops, each leg a straight piece whose ends overlap the next
// one's by half a road's width, so the corners come out square, as the real road's do.
void Road(Engine::SceneObject& frame, const TutorialMotion& motion, float widen, Engine::Color colour,
          Engine::Color cornerColour) {
  const float half = RoadWidth * 0.5f + widen;
  Piece(frame, "Leg1", motion.carStartPos, motion.firstTurnPos, RoadWidth + 2 * widen, RoadLeadIn, half, colour);
  Piece(frame, "Leg2", motion.firstTurnPos, motion.secondTurnPos, RoadWidth + 2 * widen, half, half, colour);
  Piece(frame, "Leg3", motion.secondTurnPos, motion.carEndPos, RoadWidth + 2 * widen, half, RoadRunOut, colour);
  if (cornerColour.a <= 0) return;
  const std::pair<const char*, Engine::Vec2> corners[] = {{"Corner1", motion.firstTurnPos},
                                                          {"Corner2", motion.secondTurnPos}};
  for (const auto& [name, at] : corners) {
    Engine::SceneObject& corner = Element(frame, name, At(Centre, at, {RoadWidth, RoadWidth}));
    corner.GetComponent<Engine::RectTransform>()->SetRotation(45);
    AddImage(corner, cornerColour);
  }
}

// A mask over the whole demonstration, wiped up from its bottom edge, and inside it a frame of
// the demonstration's size pinned to that edge, so what is drawn in it stays put as the mask grows.
Engine::SceneObject& Wiped(Engine::SceneObject& demonstration, const std::string& name,
                           Engine::Ref<Engine::RectTransform>& mask) {
  Engine::SceneObject& object = Element(demonstration, name, Fill());
  object.AddComponent<Engine::RectMask>();
  mask = object.GetComponent<Engine::RectTransform>();
  return Element(object, "Frame", {Bottom, Bottom, {0.5f, 0}, {}, DemonstrationSize});
}

// A small car seen from above, nose up: an ember body, a dark windscreen, a pale roof.
Engine::Image& Car(Engine::SceneObject& frame, Engine::SpriteId body) {
  Engine::SceneObject& car = Element(frame, "Car", At(Centre, {}, {60, 96}));
  Engine::Image& image = AddImage(car, Look::Ember);
  image.SetSprite(body);
  AddImage(Element(car, "Windscreen", At(Top, {0, -28}, {46, 20})), Look::Rgb(0x2B2C5A)).SetSprite(body);
  AddImage(Element(car, "Roof", At(Centre, {0, -8}, {42, 34})), Look::Rgb(0xFF9A52)).SetSprite(body);
  car.GetComponent<Engine::RectTransform>()->SetRotation(FacingRight);
  return image;
}

// The opt-out: a box that is ticked while on, and the sentence in the plain face.
Engine::Toggle& OptOut(Engine::SceneObject& screen) {
  Engine::SceneObject& row = Element(screen, "Toggle", At(Bottom, {0, 330}, {640, 150}));
  AddImage(row, {0, 0, 0, 0}, {}, true);
  Engine::Toggle& toggle = row.AddComponent<Engine::Toggle>();
  const Place box{{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {96, 96}};
  Text(row, "Box", box, Engine::Icons::CheckboxOff, Engine::FontFace::Icons, 84, Look::Ivory);
  Engine::SceneObject& tick =
      Text(row, "Checkmark", box, Engine::Icons::CheckboxOn, Engine::FontFace::Icons, 84, Look::Gold).Object();
  toggle.SetCheckmark(&tick);
  Engine::Label& words = Text(row, "Label", {{0, 0}, {1, 1}, {0, 0.5f}, {160, 0}, {-160, 0}}, "Don't show again",
                              Engine::FontFace::Body, Look::BodySize, Look::Ivory);
  words.SetAlignment(Engine::HorizontalAlign::Left, Engine::VerticalAlign::Middle);
  return toggle;
}

}  // namespace

// Over a dark backdrop: a title, the road with its outline, the car on it, the tap point and the
// hand to its lower right; at the foot the opt-out and the close control. The run's overlay is
// faded out under it.
TutorialPopup& BuildTutorialScreen(Engine::SceneObject& canvas, const TutorialMotion& motion,
                                   Engine::SceneObject& runOverlay) {
  Engine::SpriteAtlas& sprites = canvas.GetWorld().AppState<Engine::SpriteAtlas>();
  const Engine::SpriteId carBody = sprites.Register(CarShape, {.radius = 14});

  Engine::SceneObject& screen = Element(canvas, "TutorialPopup", Fill());
  screen.SetActive(false);
  TutorialPopup& tutorial = screen.AddComponent<TutorialPopup>();
  tutorial.initialDelay = motion.initialDelay;
  tutorial.overlayFadeTime = motion.overlayFadeTime;
  tutorial.afterOverlayFadeWait = motion.afterOverlayFadeWait;
  tutorial.strokeAppearTime = motion.strokeAppearTime;
  tutorial.wayAppearTime = motion.wayAppearTime;
  tutorial.wayAppearDelay = motion.wayAppearDelay;
  tutorial.beforeCarMoveDelay = motion.beforeCarMoveDelay;
  tutorial.carMoveTime = motion.carMoveTime;
  tutorial.beforeHandBringDelay = motion.beforeHandBringDelay;
  tutorial.handBringTime = motion.handBringTime;
  tutorial.handBeforePressDelay = motion.handBeforePressDelay;
  tutorial.handPressTime = motion.handPressTime;
  tutorial.handPressedTime = motion.handPressedTime;
  tutorial.perfectTapDisappearTime = motion.perfectTapDisappearTime;
  tutorial.endLoopDelay = motion.endLoopDelay;
  tutorial.carStartPos = motion.carStartPos;
  tutorial.firstTurnPos = motion.firstTurnPos;
  tutorial.secondTurnPos = motion.secondTurnPos;
  tutorial.carEndPos = motion.carEndPos;
  tutorial.handMovePoints = motion.handMovePoints;
  tutorial.carRight = {carBody, FacingRight};
  tutorial.carLeft = {carBody, FacingLeft};
  tutorial.coveredScreen = &runOverlay.AddComponent<Engine::FadeGroup>();

  // Taps pass through it to the road: the first one starts the run, which closes the screen.
  Engine::SceneObject& overlay = Element(screen, "Overlay", Fill());
  overlay.GetComponent<Engine::RectTransform>()->SetExtendsToScreenEdges(true);
  tutorial.overlay = &AddImage(overlay, Backdrop);

  Engine::SceneObject& demonstration = Element(screen, "Demonstration", At(Centre, {}, DemonstrationSize));
  Text(demonstration, "Title", At(Centre, {0, 635}, {1000, 130}), "TAP TO TURN", Engine::FontFace::Display,
       Look::TitleSize, Look::Ivory)
      .SetShadow(Look::SoftIndigoShadow, {0, -6});
  Text(demonstration, "Hint", At(Centre, {0, 545}, {1000, 70}), "One tap at every corner", Engine::FontFace::Body,
       Look::BodySize, Look::Cream);

  Road(Wiped(demonstration, "StrokeMask", tutorial.strokeMask), motion, OutlineWidth, Look::Indigo, {});
  Engine::SceneObject& way = Wiped(demonstration, "WayMask", tutorial.wayMask);
  Road(way, motion, 0, Look::Ivory, Look::Cream);
  tutorial.car = &Car(way, carBody);

  const Engine::Vec2 press = motion.handMovePoints.size() > 2 ? motion.handMovePoints[2] : Engine::Vec2{};
  Engine::SceneObject& tapPoint = Element(demonstration, "TapPoint", At(Centre, press, {120, 120}));
  tutorial.tapPoint = &AddImage(tapPoint, TapPointColour, Look::CircleSprite);
  tapPoint.SetActive(false);

  Engine::Label& perfect = Text(demonstration, "PerfectTap", At(Centre, {280, 200}, {460, 120}), "PERFECT",
                                Engine::FontFace::Display, Look::TitleSize, Look::White);
  perfect.SetShadow(Look::SoftIndigoShadow, {0, -6});
  perfect.Object().SetActive(false);
  tutorial.perfectTap = &perfect;

  Engine::Label& hand = Text(demonstration, "Hand", {Centre, Centre, Fingertip, {}, {230, 230}}, Engine::Icons::Hand,
                             Engine::FontFace::Icons, 230, Look::White);
  hand.SetShadow(Look::SoftIndigoShadow, {6, -8});
  tutorial.hand = hand.Object().GetComponent<Engine::RectTransform>();

  tutorial.toggle = &OptOut(screen);
  Engine::SceneObject& close =
      PrimaryButton(screen, "CloseButton", At(Bottom, {0, 150}, Look::PrimaryButton), Engine::Icons::Check, "GOT IT");
  close.AddComponent<TutorialCloseButton>().tutorialPopup = &tutorial;
  return tutorial;
}

}  // namespace Game::Screens
