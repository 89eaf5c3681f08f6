#include "platform/storage/data_folder_lock.h"

#include <gtest/gtest.h>

#include <optional>

#include "support/temp_dir.h"

namespace {

using Engine::DataFolderLock;
using Status = DataFolderLock::Status;

// flock belongs to the open file, so a second lock in this same process stands in for a
// second copy of the game.
TEST(DataFolderLock, OneHolderAtATimeUntilItGoes) {
  Testing::TempDir dir;
  std::optional<DataFolderLock> first(std::in_place, dir.Path());
  EXPECT_EQ(first->GetStatus(), Status::Held);
  EXPECT_EQ(first->LockPath(), dir.File("instance.lock"));
  {
    DataFolderLock second(dir.Path());
    EXPECT_EQ(second.GetStatus(), Status::HeldElsewhere);
    EXPECT_EQ(second.Error(), "");
  }
  EXPECT_EQ(DataFolderLock(dir.Path()).GetStatus(), Status::HeldElsewhere) << "a refused copy frees nothing";
  first.reset();
  EXPECT_EQ(DataFolderLock(dir.Path()).GetStatus(), Status::Held);

  const DataFolderLock nowhere(dir.File("missing"));
  EXPECT_EQ(nowhere.GetStatus(), Status::Failed);
  EXPECT_EQ(nowhere.Error(), "No such file or directory");
}

}  // namespace
