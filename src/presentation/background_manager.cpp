#include "presentation/background_manager.h"

void BackgroundManager::Awake() {
  if (ClaimInstance()) Engine::Provided<RoadScenery>::Provide(*this, *this);
}
