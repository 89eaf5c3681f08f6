#include "ui/show_fps.h"

#include <cmath>
#include <string>

#include "platform/ui/label.h"

void ShowFPS::Update(float dt) {
  ++count;
  deltaTimeSum += dt;
  if (count < FramesAveraged) return;
  // Rounded half to even, as the rest of the game's figures are.
  if (fpsText && deltaTimeSum > 0)
    fpsText->SetText(std::to_string(static_cast<long>(std::nearbyint(FramesAveraged / deltaTimeSum))));
  deltaTimeSum = 0;
  count = 0;
}
