#pragma once

namespace Engine {
class SceneObject;
}

// The quest dialogs' templates: a card of the three quest slots over the dimming, its closing
// control at its foot. Each root is the card, placed in the middle of its parent.
namespace Game::QuestDialogs {

void BuildQuestsPopup(Engine::SceneObject& root);
void BuildSecondChancePopup(Engine::SceneObject& root);
void BuildSecondLossPopup(Engine::SceneObject& root);

// The slots' objects on every quest dialog, by slot: "QuestSlot1" to "QuestSlot3".
inline constexpr const char* SlotNames[] = {"QuestSlot1", "QuestSlot2", "QuestSlot3"};

}  // namespace Game::QuestDialogs
