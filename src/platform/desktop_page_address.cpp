#include "platform/page_address.h"

namespace Engine {

std::string PageAddress() { return {}; }

}  // namespace Engine
