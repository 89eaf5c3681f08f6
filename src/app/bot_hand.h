#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/scene/component.h"

// The bot's finger on the screen's controls. A control acts during a frame, and a scene reload it
// asks for waits for that frame's end; pressed from outside a frame, the reload would tear the
// scene down under the event that asked for it. So the bot's presses wait here for the next frame.
class BotHand : public Engine::Component {
 public:
  void PressInNextFrame(std::function<void()> press) { presses.push_back(std::move(press)); }

  void Update(float /*dt*/) override {
    for (auto& press : std::exchange(presses, {})) press();
  }

 private:
  std::vector<std::function<void()>> presses;
};
