/*
 * Sets the environment through scoped overrides and checks which user data folder results, then
 * checks the shape of the executable's folder.
 */
#include "platform/folders.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scoped_env.h"

namespace {

using testing_support::ScopedEnv;

TEST(Folders, UserDataFolderFollowsXdgThenHome) {
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/");
    // The trailing slash of "/data/" must not be doubled when the subfolders are appended.
    EXPECT_EQ(platform::UserDataFolder(), u"/data/tovarin/kovani_trial");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", "relative");  // not absolute: ignored
    EXPECT_EQ(platform::UserDataFolder(), u"/home/player/.local/share/tovarin/kovani_trial");
  }
  ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
  ScopedEnv noHome("HOME", nullptr);
  // With neither variable to build on, the result is an empty string, which callers have to check
  // for.
  EXPECT_EQ(platform::UserDataFolder(), u"");
}

TEST(Folders, ExecutableFolderEndsWithASeparator) {
  const std::u16string folder = platform::ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), u'/');
  EXPECT_EQ(folder.back(), u'/');
}

}  // namespace
