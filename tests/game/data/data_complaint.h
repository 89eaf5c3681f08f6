#pragma once

#include <functional>
#include <string>

#include "game/data/designer_data_error.h"

namespace Testing {

// What a designer-data read complains about, or "(no complaint)" when it accepts the data.
inline std::string Complaint(const std::function<void()>& read) {
  try {
    read();
  } catch (const Game::DesignerDataError& error) {
    return error.what();
  }
  return "(no complaint)";
}

}  // namespace Testing
