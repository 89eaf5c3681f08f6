#include "platform/function.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>

namespace {

using Engine::Function;

// Counts the live copies of a callable, so that a leak or a double destruction shows.
struct Counted {
  std::shared_ptr<int> calls = std::make_shared<int>(0);
  int operator()(int step) const { return *calls += step; }
};

// Too large to be held inside; the heap path must copy, move and free as the inside one does.
struct Large : Counted {
  std::array<char, 64> padding{};
};

template <class Callable>
class FunctionHoldingTest : public testing::Test {};
using Holdings = testing::Types<Counted, Large>;
TYPED_TEST_SUITE(FunctionHoldingTest, Holdings);

TYPED_TEST(FunctionHoldingTest, CopiesShareNothingButTheirCapturesAndMovesLeaveTheSourceEmpty) {
  TypeParam callable;
  const std::weak_ptr<int> calls = callable.calls;
  {
    Function<int(int)> first = callable;
    callable = {};  // only the function's own copy is left
    Function<int(int)> copy = first;
    EXPECT_EQ(first(1), 1);
    EXPECT_EQ(copy(2), 3);  // the captured counter is shared, as it is by copies of the lambda
    Function<int(int)> moved = std::move(first);
    EXPECT_FALSE(first);
    EXPECT_EQ(moved(3), 6);
    copy = moved;  // replaced, not added to
    moved = nullptr;
    EXPECT_EQ(copy(4), 10);
    EXPECT_EQ(calls.use_count(), 1);
  }
  EXPECT_TRUE(calls.expired());
}

TEST(Function, EmptyHoldersAndNullPointersMakeAnEmptyFunction) {
  EXPECT_FALSE(Function<void()>());
  EXPECT_FALSE(Function<void()>(nullptr));
  EXPECT_FALSE(Function<void()>(static_cast<void (*)()>(nullptr)));
  EXPECT_FALSE(Function<void()>(std::function<void()>()));
  EXPECT_FALSE((Function<void()>(Function<int()>())));
  EXPECT_TRUE(Function<void()>(Function<int()>([] { return 1; })));
  EXPECT_TRUE(Function<void()>() == nullptr);
  EXPECT_THROW(Function<void()>()(), std::bad_function_call);
}

TEST(Function, ResultsConvertToTheSignaturesAndAVoidSignatureDropsThem) {
  Function<std::string(const char*)> text = [](const char* from) { return from; };
  EXPECT_EQ(text("corner"), "corner");
  int calls = 0;
  Function<void()> dropped = [&calls] { return ++calls; };
  dropped();
  EXPECT_EQ(calls, 1);
  // A move-only argument passes through without a copy.
  Function<int(std::unique_ptr<int>)> take = [](std::unique_ptr<int> value) { return *value; };
  EXPECT_EQ(take(std::make_unique<int>(7)), 7);
}

}  // namespace
