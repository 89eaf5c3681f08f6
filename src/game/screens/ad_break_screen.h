#pragma once

#include <functional>

#include "platform/ads/ad_break_presenter.h"
#include "platform/scene/ref.h"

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
// when a break opens, over every canvas and kept across the scene reload a run's start brings;
// gone when it closes.
class AdBreakScreen : public Engine::AdBreakPresenter {
 public:
  // The control that leaves the break, as the interface dump names it.
  static constexpr const char* CloseControl = "AdBreak/CloseButton";
  // Above every screen and dialog of the game.
  static constexpr int SortOrder = 1000;

  explicit AdBreakScreen(Engine::World& world) : world(world) {}
  ~AdBreakScreen() override;
  AdBreakScreen(const AdBreakScreen&) = delete;
  AdBreakScreen& operator=(const AdBreakScreen&) = delete;

  void Open(const Engine::AdBreak& adBreak, std::function<void()> closed) override;
  void Show(double elapsed) override;
  void Dismiss() override;

 private:
  void Build();
  void OnClose();

  Engine::World& world;
  Engine::AdBreak shown;
  std::function<void()> closed;
  Engine::Ref<Engine::FadeGroup> root;
  Engine::Ref<Engine::RectTransform> card;
  Engine::Ref<Engine::Label> count;
  Engine::Ref<Engine::Image> bar;
  Engine::Ref<Engine::Label> hint;
  Engine::Ref<Engine::RectTransform> closePlace;
  Engine::Ref<Engine::Label> closeCaption;
};

}  // namespace Game
