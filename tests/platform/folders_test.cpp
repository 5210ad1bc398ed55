#include "platform/folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Sets an environment variable for the length of a test.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? ::setenv(name, value, 1) : ::unsetenv(name);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(Folders, UserDataFolderFollowsXdgThenHome) {
  ScopedEnv home("HOME", "/home/player");
  {
    ScopedEnv xdg("XDG_DATA_HOME", "/data/");
    EXPECT_EQ(platform::UserDataFolder(), u"/data/tovarin/kovani_trial");
  }
  {
    ScopedEnv xdg("XDG_DATA_HOME", "relative");  // not absolute: ignored
    EXPECT_EQ(platform::UserDataFolder(), u"/home/player/.local/share/tovarin/kovani_trial");
  }
  ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
  ScopedEnv noHome("HOME", nullptr);
  EXPECT_EQ(platform::UserDataFolder(), u"");
}

TEST(Folders, ExecutableFolderEndsWithASeparator) {
  const std::u16string folder = platform::ExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), u'/');
  EXPECT_EQ(folder.back(), u'/');
}

}  // namespace
