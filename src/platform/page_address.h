#pragma once

#include <string>

namespace Engine {

// The address of the web page the game runs in, without its query or fragment
// ("https://host/path/"); empty outside a page served over http or https (the desktop, node).
std::string PageAddress();

}  // namespace Engine
