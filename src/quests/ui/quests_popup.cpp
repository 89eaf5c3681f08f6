/*
 * Opens the scene's quests dialog under the given parent, returning nothing.
 */
#include "quests/ui/quests_popup.h"

#include "ui/popup_assets.h"

namespace Quests::UI {

void QuestsPopup::CreatePopup(Engine::Transform& parent) { Open(PopupAssets::OfScene().QuestsPopup(), parent); }

}  // namespace Quests::UI
