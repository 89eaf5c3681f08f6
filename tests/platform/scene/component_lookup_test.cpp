#include "platform/scene/component.h"
#include "platform/scene/scene_object.h"
#include "support/world_fixture.h"

namespace {

class Piece : public Engine::Component {};
class Corner : public Piece {};
class Strip final : public Engine::Component {};
class OtherStrip final : public Engine::Component {};

using ComponentLookupTest = Testing::WorldTest;

// A final class is matched by its exact type and any other by a cast, with the same answers: the
// first component of that kind, or none.
TEST_F(ComponentLookupTest, TheFirstComponentOfItsKindFinalOrNot) {
  Engine::SceneObject& object = world.CreateObject("piece");
  OtherStrip& other = object.AddComponent<OtherStrip>();
  Corner& corner = object.AddComponent<Corner>();
  object.AddComponent<Piece>();
  Strip& strip = object.AddComponent<Strip>();
  object.AddComponent<Strip>();

  EXPECT_EQ(object.GetComponent<Piece>(), &corner) << "a derived one counts as its base";
  EXPECT_EQ(object.GetComponent<Corner>(), &corner);
  EXPECT_EQ(object.GetComponent<Strip>(), &strip) << "past a final one of another type";
  EXPECT_EQ(object.GetComponent<OtherStrip>(), &other);

  Engine::SceneObject& bare = world.CreateObject("bare");
  bare.AddComponent<Piece>();
  EXPECT_EQ(bare.GetComponent<Strip>(), nullptr);
  EXPECT_EQ(bare.GetComponent<Corner>(), nullptr);
}

}  // namespace
