#include "platform/gl/gl_backend.h"

namespace Engine {

// The desktop keeps the loop: main's stack lives as long as it runs.
void GlBackend::Run(std::shared_ptr<void> /*frameState*/) {
  while (Frame()) {
  }
  Shutdown();
}

}  // namespace Engine
