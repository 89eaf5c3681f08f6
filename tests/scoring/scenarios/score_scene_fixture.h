#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/event_args.h"
#include "core/event_manager.h"
#include "core/scenarios/player_scene_fixture.h"
#include "platform/render/text_renderer.h"
#include "platform/scene/scene_object.h"
#include "scoring/coins_manager.h"
#include "scoring/hypermode.h"
#include "scoring/score_manager.h"
#include "scoring/score_popup.h"

namespace Testing {

// Hangovers that grade as green, yellow and red with the tolerance the scoring scenes use, small
// enough that a run of imperfect taps leaves road to stand on.
inline constexpr float GreenHangover = 0;
inline constexpr float YellowHangover = 0.3f;
inline constexpr float RedHangover = 0.5f;

// The real game scene with a run started, and the score keeper's popups and records in view.
class ScoreSceneTest : public PlayerSceneTest {
 protected:
  struct Popup {
    std::string text;
    Engine::Vec3 position;
    float yaw;
  };

  // Green below 0.25, yellow below 0.5, red from 0.5, whatever the road's width.
  void UseFixedTolerance() {
    data.road.absoluteTapTolerance = 0.25f;
    data.road.relativeTapTolerance = 0;
  }
  // One praise text per list, so the popups of a run can be predicted.
  void UseRules(int points, int extra, int cap) {
    ScoreRules& rules = data.scoring.rules;
    rules.pointsForTap = points;
    rules.extraPointsForGreatTap = extra;
    rules.greatStreakCap = cap;
    rules.normalTapPopupText = "OK";
    rules.extraGreatTapPopupTexts = {"NICE"};
    rules.maxStreakGreatTapPopupTexts = {"MAX"};
  }

  ScoreManager& Score() { return *ScoreManager::Instance(); }
  Hypermode& Hyper() { return *Hypermode::Instance(); }

  ScoreSceneTest() {
    ScorePopup::Shown.Subscribe(Engine::HandlerKey::Tagged(this, 20), [this](const ScorePopup& popup) {
      const Engine::Transform& transform = popup.GetTransform();
      shown.push_back({popup.TextMesh()->Text(), transform.Position(), transform.Yaw()});
    });
  }
  ~ScoreSceneTest() override { ScorePopup::Shown.Unsubscribe(Engine::HandlerKey::Tagged(this, 20)); }

  // The popups shown since the last call (made or reused), in the order they appeared.
  std::vector<Popup> NewPopups() { return std::exchange(shown, {}); }
  static std::vector<std::string> TextsOf(const std::vector<Popup>& popups) {
    std::vector<std::string> texts;
    for (const Popup& p : popups) texts.push_back(p.text);
    return texts;
  }

  // A graded tap by its grade.
  void TurnGraded(TapType type) {
    TurnAt(type == TapType::Green ? GreenHangover : type == TapType::Yellow ? YellowHangover : RedHangover);
  }

  // Every loss and end record, and the coin balance as SessionEnded heard it.
  void ListenForRecords() {
    EventManager& hub = *EventManager::Instance();
    hub.PlayerLosing.Subscribe(Engine::HandlerKey::Tagged(this, 10),
                               [this](const EventArgs::PlayerLosingArgs& args) { losses.push_back(args); });
    hub.SessionEnded.Subscribe(Engine::HandlerKey::Tagged(this, 11), [this](const EventArgs::SessionEndedArgs& args) {
      ends.push_back(args);
      coinsWhenEnded.push_back(CoinsManager::TotalCoins());
    });
  }
  std::vector<EventArgs::PlayerLosingArgs> losses;
  std::vector<EventArgs::SessionEndedArgs> ends;
  std::vector<int> coinsWhenEnded;

 private:
  std::vector<Popup> shown;
};

}  // namespace Testing
