#pragma once

#include "app/game_app.h"
#include "game/data/data_folder.h"
#include "game/data/designer_data.h"

// The designer data the game ships with, read once for all of a benchmark's runs; worlds are
// readied for it with PrepareGame, as the app does.
inline const Game::DesignerData& ShippedData() {
  static const Game::DesignerData data = Game::LoadDesignerData(Game::LocateDataFolder());
  return data;
}
