#pragma once

#include <string>
#include <string_view>

namespace Game {

// The share file: where a shared run's link points when the game cannot ask a page for its own
// address (on the desktop). The link is this address with "#replay=<code>" after it.
struct ShareData {
  std::string pageAddress;
};

inline constexpr const char* ShareFile = "share.json";

// The share file's text; `file` is how complaints name it.
ShareData ReadShareData(std::string_view text, std::string_view file);

}  // namespace Game
