#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/single_instance.h"

// The economy's record and the screens' popup templates; the registry only holds them for the scene.
class CharacterList;
struct PopupAssets;
// The tap effects' record of the road highlight.
class RoadHighlighter;

// The scene's registry of object templates, by name in the world's template registry, from which
// the road pieces and the other parts create their objects. It is created before the road
// generator's first frame, so the templates are in place when the first road is laid.
class GameAssets : public Engine::Component, public Engine::SingleInstance<GameAssets> {
 public:
  static constexpr const char* BackgroundFolder = "Prefabs/Background/Combined";
  // Listed in the falling pieces' index order: 0 to 2 the first, second and third piece of a row
  // along x, 3 to 5 the same along z.
  static constexpr const char* FallingsFolder = "Prefabs/Road/Fallings";

  static GameAssets* I() { return Instance(); }

  // Straight road tiles; only the first is used.
  std::vector<std::string> tileTemplates;
  std::string RightCornerTileTemplate;
  std::string LeftCornerTileTemplate;
  // The floating text the score keeper shows at the runner.
  std::string ScorePopupTemplate;
  // Loaded from their folders when the registry is created.
  std::vector<std::string> FallingTemplates;
  std::vector<std::string> Background;
  // The playable characters, designer data shared with the scene that made the registry.
  std::shared_ptr<const ::CharacterList> CharacterList;
  // The dialogs' templates.
  std::shared_ptr<const ::PopupAssets> PopupAssets;
  // The circle a graded tap spreads on the road, and the flash laid over the road ahead.
  std::string TapSuccess;
  std::shared_ptr<const ::RoadHighlighter> RoadHighlighter;

  void Awake() override;

 private:
  void LoadAssets();
};
