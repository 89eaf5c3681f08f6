/*
 * Tests how the scenery file becomes the layout of the background. A valid document is built in
 * memory and read back field by field, and a table of single edits checks the complaint for each
 * kind of bad value. The shipped data folder is loaded once as well, and must raise no complaint.
 */
#include "game/data/scenery_data.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/data/data_complaint.h"
#include "game/data/data_folder.h"
#include "game/data/designer_data.h"
#include "platform/storage/json.h"

namespace {

using Engine::Json::Value;
using Testing::Complaint;

constexpr const char* File = "data/scenery.json";

Value ValidScenery() {
  // The values respect the rules between fields: nearBorder is not above distantBorder, and
  // minHeight is not above maxHeight. Each number is different, so two swapped fields would be
  // noticed.
  Value manager = Value::MakeObject();
  manager.Set("doSpawn", true);
  manager.Set("borderOffset", 4);
  manager.Set("nearBorder", 5);
  manager.Set("distantBorder", 12);
  manager.Set("minSectorLength", 9);
  manager.Set("sectorPosInaccuracy", 1.5);
  manager.Set("minHeight", -10);
  manager.Set("maxHeight", -3.5);
  manager.Set("scaleInaccuracy", 0.25);
  Value root = Value::MakeObject();
  root.Set("backgroundManager", manager);
  return root;
}

BackgroundLayout Read(const Value& root) { return Game::ReadSceneryData(Engine::Json::Serialize(root), File); }

TEST(SceneryDataTest, AValidFileBecomesTheLayoutAndTheShippedOneIsValid) {
  const BackgroundLayout layout = Read(ValidScenery());
  EXPECT_TRUE(layout.doSpawn);
  EXPECT_FLOAT_EQ(layout.borderOffset, 4);
  EXPECT_FLOAT_EQ(layout.nearBorder, 5);
  EXPECT_FLOAT_EQ(layout.distantBorder, 12);
  EXPECT_FLOAT_EQ(layout.minSectorLength, 9);
  EXPECT_FLOAT_EQ(layout.sectorPosInaccuracy, 1.5f);
  EXPECT_FLOAT_EQ(layout.minHeight, -10);
  EXPECT_FLOAT_EQ(layout.maxHeight, -3.5f);
  EXPECT_FLOAT_EQ(layout.scaleInaccuracy, 0.25f);
  // This loads the whole designer data, so a fault in another shipped file, such as the road file,
  // fails here too.
  EXPECT_EQ(Complaint([] { Game::LoadDesignerData(Game::LocateDataFolder()); }), "(no complaint)");
}

TEST(SceneryDataTest, EveryBadValueIsNamedWithItsFile) {
  struct Case {
    std::function<void(Value&)> breakIt;
    std::string complaint;
  };
  // Makes an edit that sets one field. The inner lambda must capture by copy, because it runs long
  // after the parameters of this call are gone. The field name is kept as a bare pointer, which is
  // fine for the string literals passed below.
  auto set = [](const char* field, Value value) {
    return [field, value](Value& root) { root.Find("backgroundManager")->Set(field, value); };
  };
  // The first two rows break a rule between two fields: 4 is under the nearBorder of 5, and -11 is
  // under the minHeight of -10. A number is not taken as a truth value, so 1 is refused for
  // doSpawn. The misspelt nearBoarder is added beside the correct name, which leaves the unknown
  // field as the only fault.
  const Case cases[] = {
      {set("distantBorder", 4), "data/scenery.json: backgroundManager.distantBorder: expected at least nearBorder"},
      {set("maxHeight", -11), "data/scenery.json: backgroundManager.maxHeight: expected at least minHeight"},
      {set("minSectorLength", 0),
       "data/scenery.json: backgroundManager.minSectorLength: expected a number of at least 1"},
      {set("scaleInaccuracy", 1), "data/scenery.json: backgroundManager.scaleInaccuracy: expected a number of at most 0.9"},
      {set("borderOffset", -1), "data/scenery.json: backgroundManager.borderOffset: expected a number of at least 0"},
      {set("doSpawn", 1), "data/scenery.json: backgroundManager.doSpawn: expected true or false"},
      {set("nearBoarder", 5), "data/scenery.json: backgroundManager.nearBoarder: unknown field"},
      {[](Value& root) { root.Find("backgroundManager")->Erase("minHeight"); },
       "data/scenery.json: backgroundManager.minHeight: missing"},
  };
  for (const Case& c : cases) {
    Value root = ValidScenery();
    c.breakIt(root);
    EXPECT_EQ(Complaint([&] { Read(root); }), c.complaint);
  }
}

}  // namespace
