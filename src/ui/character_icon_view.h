#pragma once

#include <vector>

#include "platform/math/vec3.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "scoring/character_data.h"

namespace Engine {
class Image;
}

// A character's icon drawn as the interface's own plain rectangles over the icon's background
// image (on the same object), so it stays sharp at any screen density. As a silhouette every
// shape takes one dark colour: a character not yet for sale keeps its secret.
class CharacterIconView : public Engine::Component {
 public:
  // Authored with the icon.
  Engine::Color silhouetteColour{0, 0, 0, 1};
  Engine::Color silhouetteBackground{0.85f, 0.85f, 0.85f, 1};

  // Replaces the shapes with the icon's; its background colours the image under them.
  void Show(const CharacterIcon& icon);
  void SetSilhouette(bool value);
  bool IsSilhouette() const { return silhouette; }

 private:
  void Paint();

  CharacterIcon shown;
  std::vector<Engine::Ref<Engine::Image>> shapes;
  bool silhouette = false;
};
