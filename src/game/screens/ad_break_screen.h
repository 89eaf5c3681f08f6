#pragma once


#include "platform/ads/ad_break_presenter.h"
#include "platform/function.h"
#include "platform/scene/ref.h"
#include "platform/text/icons.h"

namespace Engine {
class World;
class SceneObject;
class RectTransform;
class FadeGroup;
class Image;
class Label;
}  // namespace Engine

namespace Game {

// The local ads service's break on the screen: a dark card over everything that says it is an ad
// break, counts the video's seconds down and offers its close once the break may be left. Made
// when the first break opens, over every canvas and kept across the scene reloads; hidden when a
// break closes and shown again for the next.
class AdBreakScreen : public Engine::AdBreakPresenter {
 public:
  // The break's root object, its close control (as the interface dump names it) and the countdown,
  // which shows DoneMark once the video has played to its end.
  static constexpr const char* RootName = "AdBreak";
  static constexpr const char* CloseControl = "AdBreak/CloseButton";
  static constexpr const char* CountdownName = "Count";
  static constexpr const char* DoneMark = Engine::Icons::Check;
  // Above every screen and dialog of the game.
  static constexpr int SortOrder = 1000;

  explicit AdBreakScreen(Engine::World& world) : world(world) {}
  ~AdBreakScreen() override;
  AdBreakScreen(const AdBreakScreen&) = delete;
  AdBreakScreen& operator=(const AdBreakScreen&) = delete;

  void Open(const Engine::AdBreak& adBreak, Engine::Function<void()> closed) override;
  void Show(double elapsed) override;
  void Dismiss() override;

 private:
  void Build();
  void OnClose();

  Engine::World& world;
  Engine::AdBreak shown;
  Engine::Function<void()> closed;
  Engine::Ref<Engine::FadeGroup> root;
  Engine::Ref<Engine::RectTransform> card;
  Engine::Ref<Engine::Label> line;
  Engine::Ref<Engine::Label> count;
  Engine::Ref<Engine::Image> bar;
  Engine::Ref<Engine::Label> hint;
  Engine::Ref<Engine::RectTransform> closePlace;
  Engine::Ref<Engine::Label> closeCaption;
  Engine::Ref<Engine::Label> closeIcon;
};

}  // namespace Game
