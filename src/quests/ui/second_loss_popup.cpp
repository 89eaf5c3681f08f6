/*
 * Opens the scene's second-loss dialog under a parent; the result is null when none opens or its
 * type differs.
 */
#include "quests/ui/second_loss_popup.h"

#include "platform/scene/scene_object.h"
#include "ui/popup_assets.h"

namespace Quests::UI {

SecondLossPopup* SecondLossPopup::CreatePopup(Engine::Transform& parent) {
  return dynamic_cast<SecondLossPopup*>(Open(PopupAssets::OfScene().SecondLossPopup(), parent));
}

}  // namespace Quests::UI
