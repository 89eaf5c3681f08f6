#pragma once

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class Label;
}

// A development aid: the average frame rate of the last five frames, refreshed every fifth.
class ShowFPS : public Engine::Component {
 public:
  static constexpr int FramesAveraged = 5;

  // Authored with the label.
  Engine::Ref<Engine::Label> fpsText;

  void Update(float dt) override;

 private:
  float deltaTimeSum = 0;
  int count = 0;
};
