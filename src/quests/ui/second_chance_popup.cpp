/*
 * Opens the scene's second-chance dialog under a parent; the result is null when none opens or its
 * type differs.
 */
#include "quests/ui/second_chance_popup.h"

#include "platform/scene/scene_object.h"
#include "ui/popup_assets.h"

namespace Quests::UI {

SecondChancePopup* SecondChancePopup::CreatePopup(Engine::Transform& parent) {
  return dynamic_cast<SecondChancePopup*>(Open(PopupAssets::OfScene().SecondChancePopup(), parent));
}

}  // namespace Quests::UI
