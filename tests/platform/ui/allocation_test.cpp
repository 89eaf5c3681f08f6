// Counts heap allocations in the interface's steady state: once warm, a menu in use and a run's
// frames with no interface work must run in storage kept from before.
#include "menu_fixture.h"
#include "support/counted_allocations.h"

namespace {

using Testing::CountedAllocations::counting;
long& allocations = Testing::CountedAllocations::count;

class UIAllocationTest : public Testing::MenuTest {};

TEST_F(UIAllocationTest, ASteadyMenuAllocatesNothing) {
  PlayASecond();  // grows every list to size
  allocations = 0;
  counting = true;
  PlayASecond();
  backend.RunFrames(60);
  counting = false;
  EXPECT_EQ(allocations, 0);
  EXPECT_EQ(clicks, 2) << "the taps did land";
}

}  // namespace
