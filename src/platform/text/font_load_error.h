#pragma once

#include <stdexcept>

namespace Engine {

// A font file the game cannot use. The message is one line naming the file and what is wrong,
// e.g. "data/fonts/Quicksand-Bold.ttf: file not found".
class FontLoadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace Engine
