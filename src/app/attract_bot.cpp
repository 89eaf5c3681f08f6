#include "app/attract_bot.h"

#include "app/bot_hand.h"
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/player.h"
#include "core/session_quests.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/world.h"

AttractBot::AttractBot(Engine::World& world_, double sigma) : world(world_), aim(sigma) {
  auto& handObject = world.CreateObject("AttractBotHand");
  handObject.MarkSurvivesReload();
  hand = &handObject.AddComponent<BotHand>();
}

AttractBot::~AttractBot() {
  if (Engine::World::Current() == &world) world.Destroy(hand->Object());
}

bool AttractBot::WantsTap() {
  switch (phase) {
    case Phase::Idle:
      // The press waits for the next frame, in which it reloads the scene at the frame's end.
      // A run with quests ends through its second-chance popup, which pays it; a tutorial run
      // is never paid.
      hand->PressInNextFrame([ending = runsStarted > 0] {
        const SessionQuests* quests = SessionQuests::Instance();
        if (ending && quests && quests->IsInitialized()) GameManager::EndSession();
        if (EventManager* events = EventManager::Instance()) events->OnSessionStart();
      });
      ++runsStarted;
      aim.Reset();
      phase = Phase::Playing;
      return false;
    case Phase::Playing:
      if (const Player* player = Player::Instance(); player && player->IsDead()) {
        phase = Phase::Fallen;
        fellAt = world.Time();
        return false;
      }
      return aim.WantsTap();
    case Phase::Fallen:
      if (world.Time() - fellAt >= PauseAfterFall) phase = Phase::Idle;
      return false;
  }
  return false;
}
