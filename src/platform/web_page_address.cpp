/*
 * Reads the browser page's address and reopens it without its fragment, through two JavaScript
 * functions that answer 0 unless the page came over http or https.
 */
#include <emscripten.h>

#include <cstdlib>

#include "platform/page_address.h"

EM_JS(char*, cornerline_page_address, (), {
  if (typeof location !== "object" || (location.protocol !== "http:" && location.protocol !== "https:")) return 0;
  return allocateUTF8(location.origin + location.pathname);
});

EM_JS(int, cornerline_open_page_without_fragment, (), {
  if (typeof location !== "object" || (location.protocol !== "http:" && location.protocol !== "https:")) return 0;
  location.replace(location.pathname + location.search);
  return 1;
});

namespace Engine {

std::string PageAddress() {
  char* address = cornerline_page_address();
  if (!address) return {};
  std::string text(address);
  // allocateUTF8 took this buffer from the C heap, so it is freed here once copied.
  std::free(address);
  return text;
}

bool OpenPageWithoutFragment() { return cornerline_open_page_without_fragment() != 0; }

}  // namespace Engine
