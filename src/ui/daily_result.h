#pragma once

#include <string>

#include "platform/math/vec3.h"
#include "platform/routines/behaviour.h"
#include "platform/scene/object_handle.h"
#include "platform/scene/ref.h"

namespace Engine {
class Image;
class Label;
}  // namespace Engine

// The post-game screen's word on a run on a day's road: the card's title names the day ("DAILY
// 2026-12-24") and a tab over the card shows the date's best ("best today: 143"), gold with its
// badge popping in when the run set it, as the new-best badge pops in for the best score. After an
// ordinary run the title is the card's own and the tab is hidden.
class DailyResult : public Engine::Behaviour {
 public:
  static constexpr const char* TitlePrefix = "DAILY ";
  static constexpr const char* BestPrefix = "best today: ";
  static constexpr const char* ShowNewBestRoutine = "ShowNewBest";

  // Authored with the screen: the card's title and what it reads after an ordinary run, the tab
  // with its face and line, and the badge, hidden.
  Engine::Ref<Engine::Label> title;
  std::string ordinaryTitle;
  Engine::ObjectHandle tab;
  Engine::ObjectHandle tabShadow;  // a sibling under the tab, shown and hidden with it
  Engine::Ref<Engine::Image> tabFace;
  Engine::Ref<Engine::Label> bestText;
  Engine::ObjectHandle newBest;
  // The tab's face as it is, and when the run set the date's best.
  Engine::Color plainColour{1, 1, 1, 1};
  Engine::Color newBestColour{1, 1, 1, 1};
  // The badge shows with the best score's, once the screen has been up this long.
  float newBestDelay = 0.5f;

  void OnEnable() override;

 private:
  Engine::Routine ShowNewBest();
};
