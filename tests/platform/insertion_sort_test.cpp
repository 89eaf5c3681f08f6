#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/insertion_sort.h"

namespace {

// A key to sort by and a tag that shows where an element started, so that ties show their order.
struct Item {
  int key;
  char tag;
  bool operator==(const Item&) const = default;
};

struct SortCase {
  std::string name;
  std::vector<Item> items;
  std::vector<Item> sorted;
};
void PrintTo(const SortCase& c, std::ostream* out) { *out << c.name; }

class InsertionSortTest : public testing::TestWithParam<SortCase> {};

TEST_P(InsertionSortTest, SortsByKeyAndKeepsTiesInTheirOrder) {
  std::vector<Item> items = GetParam().items;
  Engine::InsertionSort(items.begin(), items.end(), [](const Item& a, const Item& b) { return a.key < b.key; });
  EXPECT_EQ(items, GetParam().sorted);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, InsertionSortTest,
    testing::Values(SortCase{"Empty", {}, {}},
                    SortCase{"One", {{4, 'a'}}, {{4, 'a'}}},
                    SortCase{"Reversed", {{3, 'a'}, {2, 'b'}, {1, 'c'}}, {{1, 'c'}, {2, 'b'}, {3, 'a'}}},
                    // The smallest last has to travel past every other, ties included.
                    SortCase{"TiesAndTheSmallestLast",
                             {{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {0, 'e'}},
                             {{0, 'e'}, {1, 'b'}, {1, 'd'}, {2, 'a'}, {2, 'c'}}},
                    SortCase{"AllEqual", {{5, 'a'}, {5, 'b'}, {5, 'c'}}, {{5, 'a'}, {5, 'b'}, {5, 'c'}}}),
    [](const testing::TestParamInfo<SortCase>& info) { return info.param.name; });

}  // namespace
