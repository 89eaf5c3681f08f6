#pragma once

#include <stdexcept>

namespace Game {

// A designer file that cannot be used. The message names the file and the field and says what was
// expected there, e.g. "data/road.json: sequencesMedium[2].segments[0]: expected a number above 0".
class DesignerDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Game
