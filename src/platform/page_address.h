#pragma once

#include <string>

namespace Engine {

// The address of the web page the game runs in, without its query or fragment
// ("https://host/path/"); empty outside a page served over http or https (the desktop, node).
std::string PageAddress();

// Opens the page afresh at its own address and query, without the fragment that brought it (a
// shared run's link), so that the player's own game starts as on any visit; false where there is
// no page to open (the desktop, node).
bool OpenPageWithoutFragment();

}  // namespace Engine
