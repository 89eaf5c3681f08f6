/*
 * Finds the scene's dialog templates and logs a name that was never set.
 */
#include "ui/popup_assets.h"

#include "core/game_assets.h"
#include "platform/log.h"

const PopupAssets& PopupAssets::OfScene() {
  // Static because a reference to it is returned and must outlive the call.
  static const PopupAssets none;
  const GameAssets* assets = GameAssets::I();
  return assets && assets->PopupAssets ? *assets->PopupAssets : none;
}

const std::string& PopupAssets::Checked(const std::string& templateName) {
  if (templateName.empty()) Engine::Log::Error("popup reference is null");
  return templateName;
}
