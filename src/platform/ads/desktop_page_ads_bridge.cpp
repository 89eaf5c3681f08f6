#include "platform/ads/page_ads_bridge.h"

namespace Engine {

// Only a web page can offer ad breaks.
std::unique_ptr<PageAdsBridge> OpenPageAdsBridge() { return nullptr; }

}  // namespace Engine
