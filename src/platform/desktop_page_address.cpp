#include "platform/page_address.h"

namespace Engine {

std::string PageAddress() { return {}; }

bool OpenPageWithoutFragment() { return false; }

}  // namespace Engine
