#pragma once

#include <memory>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

struct LeaderBoardSettings;
namespace Engine {
class Label;
}

// The post-game line that places the run's score among all players, from the designers' table.
// Each showing reads it afresh: below the table a new encouragement may come up.
class LeaderBoard : public Engine::Component {
 public:
  // Authored with the screen.
  Engine::Ref<Engine::Label> text;
  std::shared_ptr<const LeaderBoardSettings> leaderBoardSettings;

  void OnEnable() override;
};
