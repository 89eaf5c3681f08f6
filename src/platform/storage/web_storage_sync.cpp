#include "platform/storage/storage_sync.h"

#include <emscripten.h>

#include <cstdlib>

EM_JS(char*, cornerline_storage_unavailable_text, (), {
  const reason = Module.cornerlineStorage ? Module.cornerlineStorage.unavailable : "";
  return reason ? allocateUTF8(reason) : 0;
});

namespace Engine {

// The page's runtime (page_runtime.js) does the handing over; under node there is none, and the
// files stay in memory.
void KeepChangedFiles() {
  EM_ASM({
    if (Module.cornerlineStorage) Module.cornerlineStorage.sync();
  });
}

std::string StorageUnavailableReason() {
  char* reason = cornerline_storage_unavailable_text();
  if (!reason) return {};
  std::string text(reason);
  std::free(reason);
  return text;
}

}  // namespace Engine
