// The slot table behind object, routine and tween handles.
#include "platform/scene/handle_pool.h"

#include <gtest/gtest.h>

#include <concepts>
#include <cstdint>
#include <string>

namespace {

// Tags without a definition: they only make the id types of two pools differ.
struct Thing;
struct Other;
using Pool = Engine::HandlePool<Thing, std::string>;
using Id = Pool::Id;

static_assert(!std::equality_comparable_with<Id, Engine::PoolId<Other>>, "ids of different pools never compare");

// The scene's object slots are a global read on every handle's look-up: it must take no code to
// construct, or a look-up from another file's start-up code could find it not yet made.
constinit Pool unconstructed;

TEST(HandlePoolTest, AReleasedIdAndItsCopiesReadEmptyAndReleasingAgainChangesNothing) {
  Pool pool;
  EXPECT_EQ(pool.Get(Id{}), nullptr) << "a default id names nothing";
  EXPECT_EQ(unconstructed.Get(Id{1, 1}), nullptr) << "no slot before the first is taken";
  const Id id = pool.Acquire();
  EXPECT_NE(id.index, 0u) << "slot 0 is never handed out";
  *pool.Get(id) = "piece";
  const Id copy = id;
  const Id other = pool.Acquire();
  ASSERT_NE(pool.Get(copy), nullptr);
  EXPECT_EQ(*pool.Get(copy), "piece");

  pool.Release(id);
  EXPECT_EQ(pool.Get(id), nullptr);
  EXPECT_EQ(pool.Get(copy), nullptr);
  EXPECT_NE(pool.Get(other), nullptr);
  EXPECT_EQ(pool.LiveCount(), 1u);
  // The slot is free at this point, so a second release that counted would bring the live count
  // down to 0.
  pool.Release(copy);
  EXPECT_EQ(pool.LiveCount(), 1u) << "a stale id cannot release the slot's next use";
  EXPECT_EQ(pool.Get(Id{other.index + 1, 1}), nullptr) << "past the last slot";
}

TEST(HandlePoolTest, AReusedSlotHasANewGenerationAndKeepsItsValueForTheNextUse) {
  Pool pool;
  const Id first = pool.Acquire();
  *pool.Get(first) = "kept";
  pool.Release(first);
  const Id second = pool.Acquire();
  EXPECT_EQ(second.index, first.index) << "the released slot is taken again, not a new one";
  EXPECT_NE(second.generation, first.generation);
  EXPECT_FALSE(second == first);
  EXPECT_EQ(pool.Get(first), nullptr);
  ASSERT_NE(pool.Get(second), nullptr);
  // Release leaves the value in place, so whoever acquires the slot next must set it or take over
  // the old one.
  EXPECT_EQ(*pool.Get(second), "kept");
  // Slot 0, which is never handed out, and the one slot used twice.
  EXPECT_EQ(pool.SlotCount(), 2u);
}

// Retire ends the id, and Recycle, given only the index, puts the slot back up for use. In
// between, Acquire has to take another slot.
TEST(HandlePoolTest, ARetiredSlotReadsEmptyAtOnceButIsReusedOnlyOnceRecycled) {
  Pool pool;
  const Id id = pool.Acquire();
  EXPECT_TRUE(pool.Retire(id));
  // The second call finds the id already stale and reports false.
  EXPECT_FALSE(pool.Retire(id));
  EXPECT_EQ(pool.Get(id), nullptr);
  EXPECT_NE(pool.Acquire().index, id.index) << "still out of use";
  pool.Recycle(id.index);
  EXPECT_EQ(pool.Acquire().index, id.index);
}

TEST(HandlePoolTest, ASlotWhoseGenerationRanOutIsRetiredForGood) {
  Engine::HandlePool<Thing, int, std::uint8_t> pool;  // 255 uses per slot
  Engine::PoolId<Thing, std::uint8_t> first = pool.Acquire(), last = first;
  // Generations run from 1 to 255 here: the first Acquire gives 1, and 254 rounds of release and
  // acquire bring the same slot to 255.
  for (int use = 1; use < 255; ++use) {
    pool.Release(last);
    last = pool.Acquire();
    ASSERT_EQ(last.index, first.index) << "use " << use;
  }
  EXPECT_EQ(last.generation, 255);
  pool.Release(last);
  const auto next = pool.Acquire();
  EXPECT_NE(next.index, first.index) << "a reuse would give generation 0, then the first id's again";
  EXPECT_EQ(pool.Get(first), nullptr);
  EXPECT_EQ(pool.Get(last), nullptr);
  // Had the counter run over to 0, an id with that generation would match the retired slot and
  // read as live.
  EXPECT_EQ(pool.Get({first.index, 0}), nullptr);
}

}  // namespace
