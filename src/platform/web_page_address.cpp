#include <emscripten.h>

#include <cstdlib>

#include "platform/page_address.h"

EM_JS(char*, cornerline_page_address, (), {
  if (typeof location !== "object" || (location.protocol !== "http:" && location.protocol !== "https:")) return 0;
  return allocateUTF8(location.origin + location.pathname);
});

namespace Engine {

std::string PageAddress() {
  char* address = cornerline_page_address();
  if (!address) return {};
  std::string text(address);
  std::free(address);
  return text;
}

}  // namespace Engine
