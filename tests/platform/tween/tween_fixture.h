#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/component.h"
#include "platform/tween/sequence.h"
#include "platform/tween/tween.h"
#include "support/world_fixture.h"

namespace Testing {

// A float moved by tweens, the number of setter calls, and a journal of "what@frame" lines.
class TweenTest : public WorldTest {
 protected:
  float value = 0;
  int sets = 0;
  std::vector<std::string> journal;

  Engine::TweenHandle TweenValue(float end, float duration, Engine::TweenOptions options = {}) {
    return TweenFloat(value, end, duration, std::move(options));
  }
  Engine::TweenHandle TweenFloat(float& target, float end, float duration, Engine::TweenOptions options = {}) {
    float* p = &target;
    return Engine::Tween::To([p] { return *p; },
                             [this, p](float v) {
                               *p = v;
                               ++sets;
                             },
                             end, duration, std::move(options));
  }

  // A callback that notes "what@frame" in the journal.
  std::function<void()> Note(std::string what) {
    return [this, what = std::move(what)] { journal.push_back(what + "@" + std::to_string(world.FrameCount())); };
  }
  std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }

  // Runs frames until done() holds and returns the frame number it held in, or 0 if it never did.
  template <class Done>
  std::uint64_t FrameWhen(Done done, float dt = FrameTime, int limit = 10000) {
    for (int i = 0; i < limit; ++i) {
      world.Frame(dt);
      if (done()) return world.FrameCount();
    }
    return 0;
  }
};

// Runs an action in its next Update, to make tweens in the middle of a frame.
class DuringUpdate : public Engine::Component {
 public:
  std::function<void()> action;
  void Update(float) override {
    if (action) std::exchange(action, nullptr)();
  }
};

}  // namespace Testing
