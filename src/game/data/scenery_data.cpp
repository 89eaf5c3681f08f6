#include "game/data/scenery_data.h"

#include "game/data/data_reader.h"
#include "platform/storage/json.h"

namespace Game {

namespace {

// Beyond this the decorations would stand in the fog, or a zone's end would swallow any stretch.
constexpr double FarthestDistance = 200;
// Shorter sectors would crowd a stretch with dozens of decorations, and their cost with them.
constexpr double ShortestSector = 1;
// A decoration shrunk by a whole share would vanish, or turn inside out.
constexpr double MostScaleChange = 0.9;

}  // namespace

BackgroundLayout ReadSceneryData(std::string_view text, std::string_view file) {
  const Engine::Json::Value document = ParseDocument(text, file);
  const DataReader root(document, file);
  root.ExpectOnlyFields({"backgroundManager"});
  const DataReader manager = root.Field("backgroundManager");
  manager.ExpectOnlyFields({"doSpawn", "borderOffset", "nearBorder", "distantBorder", "minSectorLength",
                            "sectorPosInaccuracy", "minHeight", "maxHeight", "scaleInaccuracy"});

  BackgroundLayout layout;
  layout.doSpawn = manager.Bool("doSpawn");
  layout.borderOffset = manager.Float("borderOffset", NumberRange::Between(0, FarthestDistance));
  layout.nearBorder = manager.Float("nearBorder", NumberRange::Between(0, FarthestDistance));
  const DataReader distant = manager.Field("distantBorder");
  layout.distantBorder = distant.Float(NumberRange::Between(0, FarthestDistance));
  if (layout.distantBorder < layout.nearBorder) distant.Fail("expected at least nearBorder");
  layout.minSectorLength = manager.Float("minSectorLength", NumberRange::Between(ShortestSector, FarthestDistance));
  layout.sectorPosInaccuracy = manager.Float("sectorPosInaccuracy", NumberRange::Between(0, FarthestDistance));
  layout.minHeight = manager.Float("minHeight", NumberRange::Between(-FarthestDistance, FarthestDistance));
  const DataReader maxHeight = manager.Field("maxHeight");
  layout.maxHeight = maxHeight.Float(NumberRange::Between(-FarthestDistance, FarthestDistance));
  if (layout.maxHeight < layout.minHeight) maxHeight.Fail("expected at least minHeight");
  layout.scaleInaccuracy = manager.Float("scaleInaccuracy", NumberRange::Between(0, MostScaleChange));
  return layout;
}

}  // namespace Game
