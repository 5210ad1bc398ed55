#include "platform/instance_lock.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace platform {
namespace {

TEST(InstanceLock, OneHolderAtATime) {
  testing_support::TempDir dir;
  const std::u16string path = dir.File("app.lock");
  {
    InstanceLock first;
    ASSERT_TRUE(first.Acquire(path));
    InstanceLock second;
    EXPECT_FALSE(second.Acquire(path));
    EXPECT_TRUE(InstanceLock().Acquire(dir.File("other.lock")));  // another data folder runs beside it
  }
  EXPECT_TRUE(InstanceLock().Acquire(path));  // given back with its holder
  EXPECT_EQ(dir.Read("app.lock"), "");
  EXPECT_TRUE(InstanceLock().Acquire(dir.File("no/such/folder.lock")));  // no lock to be had stops nobody
}

}  // namespace
}  // namespace platform
