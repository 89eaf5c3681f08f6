#pragma once

#include "platform/math/vec2.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/tween/sequence.h"

namespace Engine {
class Button;
class FadeGroup;
class Image;
class Label;
}  // namespace Engine
namespace Quests {
class Quest;
}

namespace Quests::UI {

// One of the three quest slots on a quest dialog: the quest's number and text, its progress as a
// bar and a count, its reward in coins, and a claim control once it is complete. Claiming pays at
// the click; the coins rise off the reward, the slot slides out to the right and comes back in from
// the left with the slot's next quest.
class QuestSlot : public Engine::Component {
 public:
  // Seconds of each slide, out and in.
  static constexpr float ShiftTime = 0.7f;
  // How far the reward rises and how long it takes to rise and fade, at a claim.
  static constexpr float RewardRise = 75;
  static constexpr float RewardRiseTime = 0.5f;
  // How far right the slot leaves to and how far left it comes back from, in canvas units.
  static constexpr float ShiftDistance = 900;
  static constexpr float ClaimSlideTime = RewardRiseTime + 2 * ShiftTime;
  static constexpr float ReplaceSlideTime = 2 * ShiftTime;

  // Authored with the dialog.
  int slotNumber = 0;
  Engine::Ref<Engine::Label> descriptionText;
  Engine::Ref<Engine::Label> rewardText;
  Engine::Ref<Engine::Image> reward;
  Engine::Ref<Engine::Image> cross;
  Engine::Ref<Engine::Label> progress;
  // The filled part of the progress bar.
  Engine::Ref<Engine::Image> progressBar;
  // Bound to ClaimAndReplaceQuest with the dialog.
  Engine::Ref<Engine::Button> claimButton;
  // A dialog after a fall shows which quests this run left undone: a cross instead of the reward.
  bool showResult = false;

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

  // Shows the quest as it stands.
  void UpdateInfo();
  // The claim control's click: pays the quest and slides the next one in.
  void ClaimAndReplaceQuest();
  // The next quest slides in whatever the state of this one, unpaid.
  void ForceReplaceQuest();

  const Quests::Quest* ShownQuest() const { return quest; }
  // A claim's or a replacement's slide is under way.
  bool IsSliding() const { return slide.IsActive(); }

 private:
  // The slot's quest as the quest manager holds it now; null before the quests are loaded.
  static Quests::Quest* CurrentQuestOf(int slot);
  // Out to the right and back in from the left, the next quest shown while out of sight; a paid
  // quest's coins rise off the reward first.
  void StartSlide(bool paid);
  void FitDescription();

  Engine::Ref<Engine::FadeGroup> rewardFadeGroup;
  float descriptionSize = 0;  // as authored: a short text gets it back after a long one
  Engine::Vec2 startPos{};
  Engine::Vec2 rewardStartPos{};
  Quests::Quest* quest = nullptr;
  Engine::SequenceHandle slide;
};

}  // namespace Quests::UI
