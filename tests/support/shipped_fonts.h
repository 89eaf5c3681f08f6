#pragma once

#include <string>

namespace Testing {

// The fonts folder of the source tree's data, which the game ships.
std::string ShippedFontsFolder();

}  // namespace Testing
