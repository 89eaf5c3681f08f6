#include "quests/ui/quest_slot.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "platform/log.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/rect_transform.h"
#include "quests/quest.h"
#include "quests/quest_manager.h"
#include "quests/ui/fitted_descriptions.h"

namespace Quests::UI {

namespace {

Engine::RectTransform* RectOf(Engine::Component* component) {
  return component ? component->Object().GetComponent<Engine::RectTransform>() : nullptr;
}

void SetShown(Engine::Component* component, bool shown) {
  if (component) component->Object().SetActive(shown);
}

void SetX(Engine::RectTransform& rect, float x) { rect.SetAnchoredPosition({x, rect.AnchoredPosition().y}); }
void SetY(Engine::RectTransform& rect, float y) { rect.SetAnchoredPosition({rect.AnchoredPosition().x, y}); }

// The longest descriptions do not fit the slot at the body size; they shrink, but never below the
// smallest size a phone still reads.
constexpr float DescriptionSmallestSize = 36;

}  // namespace

void QuestSlot::Awake() {
  if (reward) rewardFadeGroup = reward->Object().GetComponent<Engine::FadeGroup>();
  if (descriptionText) descriptionSize = descriptionText->Size();
  if (Engine::RectTransform* rect = RectOf(this)) startPos = rect->AnchoredPosition();
  quest = CurrentQuestOf(slotNumber);
}

// The dialog is made once per scene, but the slot's quest may have moved on since it was last
// shown (claimed on another dialog): the slot shows the quest the manager holds now.
void QuestSlot::OnEnable() {
  if (!IsSliding()) quest = CurrentQuestOf(slotNumber);
  UpdateInfo();
}

void QuestSlot::OnDestroy() { slide.Kill(); }

Quests::Quest* QuestSlot::CurrentQuestOf(int slot) {
  const QuestManager* manager = QuestManager::Instance();
  if (!manager || !manager->IsInitialized() || slot < 0 || slot >= static_cast<int>(manager->CurrentQuests().size()))
    return nullptr;
  return manager->CurrentQuests()[static_cast<std::size_t>(slot)].get();
}

void QuestSlot::UpdateInfo() {
  if (!quest) return;
  if (descriptionText) {
    descriptionText->SetText(std::to_string(slotNumber + 1) + ". " + quest->Description());
    FitDescription();
  }
  if (rewardText) rewardText->SetText(std::to_string(quest->Reward()));
  SetShown(claimButton.Get(), false);
  // A cross says the run left the quest undone; every other quest shows what it pays. After a
  // replacement the cross goes with the old quest, whose result it was.
  const bool crossed = !quest->IsCompleted() && showResult;
  SetShown(cross.Get(), crossed);
  SetShown(reward.Get(), !crossed);
  if (quest->IsCompleted()) {
    SetShown(claimButton.Get(), true);
    if (claimButton) claimButton->SetInteractable(true);
    // The count keeps what it showed; the claim control takes its place.
    if (progressBar) progressBar->SetFillAmount(1);
    return;
  }
  if (progress) progress->SetText(std::to_string(quest->CurrentProgress()) + "/" + std::to_string(quest->Goal()));
  if (progressBar && quest->Goal() > 0)
    progressBar->SetFillAmount(static_cast<float>(quest->CurrentProgress()) / static_cast<float>(quest->Goal()));
}

void QuestSlot::FitDescription() {
  Engine::Label& label = *descriptionText;
  const Engine::RectTransform* rect = RectOf(&label);
  if (!rect) return;
  label.SetSize(descriptionSize);
  const float room = rect->Rect().width;
  FittedDescriptions& fitted = GetWorld().AppState<FittedDescriptions>();
  FittedDescriptions::Key key{.text = label.Text(), .size = descriptionSize, .room = room};
  if (const std::optional<float> known = fitted.Find(key)) {
    label.SetSize(*known);
    return;
  }
  const float width = label.TextBounds().width;
  if (width > room && width > 0) label.SetSize(std::max(DescriptionSmallestSize, label.Size() * room / width));
  fitted.Remember(std::move(key), label.Size());
}

void QuestSlot::ClaimAndReplaceQuest() {
  if (!quest) {
    Engine::Log::Error("Quest to claim is null");
    return;
  }
  QuestManager* manager = QuestManager::Instance();
  quest = manager ? manager->ClaimAndReplaceQuest(slotNumber) : nullptr;
  StartSlide(true);
}

void QuestSlot::ForceReplaceQuest() {
  if (!quest) {
    Engine::Log::Error("Quest to claim is null");
    return;
  }
  QuestManager* manager = QuestManager::Instance();
  quest = manager ? manager->ForceReplaceQuest(slotNumber) : nullptr;
  StartSlide(false);
}

// Until the slot has left, it shows the old quest, its claim control no longer taking a second
// claim; the next quest appears while the slot is out of sight.
void QuestSlot::StartSlide(bool paid) {
  if (claimButton) claimButton->SetInteractable(false);
  showResult = false;
  Engine::RectTransform* rect = RectOf(this);
  Engine::RectTransform* rewardRect = RectOf(reward.Get());
  Engine::FadeGroup* rewardFade = rewardFadeGroup.Get();
  // A slide cut short by the next one may have left the coins up and faded: they come back first.
  if (IsSliding()) {
    if (rewardRect) rewardRect->SetAnchoredPosition(rewardStartPos);
    if (rewardFade) rewardFade->SetAlpha(1);
  }
  if (rewardRect) rewardStartPos = rewardRect->AnchoredPosition();

  slide.Kill();
  slide = Engine::Sequence::Create({.link = Object().Handle()});
  if (paid) {
    // The coins rise off the reward and fade as they go.
    if (rewardRect)
      slide.Append(Engine::Tween::To([rewardRect] { return rewardRect->AnchoredPosition().y; },
                                     [rewardRect](float y) { SetY(*rewardRect, y); }, rewardStartPos.y + RewardRise,
                                     RewardRiseTime));
    else
      slide.AppendInterval(RewardRiseTime);
    if (rewardFade)
      slide.Join(Engine::Tween::To([rewardFade] { return rewardFade->Alpha(); },
                                   [rewardFade](float alpha) { rewardFade->SetAlpha(alpha); }, 0.0f, RewardRiseTime));
  }
  if (!rect) {
    slide.AppendCallback([this] { UpdateInfo(); });
    return;
  }
  auto x = [rect] { return rect->AnchoredPosition().x; };
  auto setX = [rect](float value) { SetX(*rect, value); };
  slide.Append(Engine::Tween::To(x, setX, startPos.x + ShiftDistance, ShiftTime, {.ease = Engine::Ease::InSine}));
  slide.AppendCallback([this, rect, rewardRect, rewardFade, paid] {
    UpdateInfo();
    SetX(*rect, startPos.x - ShiftDistance);
    if (!paid) return;
    if (rewardRect) rewardRect->SetAnchoredPosition(rewardStartPos);
    if (rewardFade) rewardFade->SetAlpha(1);
  });
  slide.Append(Engine::Tween::To(x, setX, startPos.x, ShiftTime, {.ease = Engine::Ease::OutSine}));
}

}  // namespace Quests::UI
