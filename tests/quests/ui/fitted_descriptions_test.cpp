/*
 * Checks the bounded memory of fitted font sizes: a result is found again by its whole key, and
 * once the list is full the oldest entries make way for new ones.
 */
#include "quests/ui/fitted_descriptions.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using Quests::UI::FittedDescriptions;

// The goal makes the text unique, so different goals give different keys; room can be varied on
// its own.
FittedDescriptions::Key Description(int goal, float room = 800) {
  return {.text = "1. Make " + std::to_string(goal) + " turns in one run", .size = 48, .room = room};
}

// Each replaced quest brings a new text: a player claiming quests for hours must not grow the list.
TEST(FittedDescriptionsTest, KeepsTheLatestDescriptionsUpToItsCapacity) {
  FittedDescriptions fitted;
  fitted.Remember(Description(10), 44);
  fitted.Remember(Description(10, 600), 40);
  EXPECT_EQ(fitted.Find(Description(10)), std::optional<float>(44));
  EXPECT_EQ(fitted.Find(Description(10, 600)), std::optional<float>(40)) << "another room is another fit";
  EXPECT_EQ(fitted.Find(Description(20)), std::nullopt);

  const int last = static_cast<int>(FittedDescriptions::Capacity) + 10;
  // Goals 11 to Capacity + 10 are exactly Capacity new keys. Together with the two entries stored
  // above that is two too many, so both of those must have been pushed out.
  for (int goal = 11; goal <= last; ++goal) fitted.Remember(Description(goal), static_cast<float>(goal));
  EXPECT_EQ(fitted.Count(), FittedDescriptions::Capacity);
  EXPECT_EQ(fitted.Find(Description(10)), std::nullopt) << "the oldest went first";
  EXPECT_EQ(fitted.Find(Description(last)), std::optional<float>(static_cast<float>(last)));
}

}  // namespace
