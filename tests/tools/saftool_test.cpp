/*
 * Runs the real saftool program as a child process and judges it by its exit code and its two
 * output streams. Each test packs a small tree in its own temporary folder, then lists and prints
 * it back or provokes failures. The Saftool helper waits for the child before reading the captured
 * files, so runs follow one another and can share a folder.
 */
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_dir.h"

// POSIX leaves it to the program to declare this; the child gets the same environment.
extern char** environ;

namespace {

struct Outcome {
  // Stays -1 when the program could not be started or was ended by a signal.
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Runs saftool with the arguments; its output goes through files in dir.
Outcome Saftool(const testing_support::TempDir& dir, std::vector<std::string> args) {
  args.insert(args.begin(), SAFTOOL_PATH);
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must not change from here until the spawn.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string outPath = dir.path() + "/stdout", errPath = dir.path() + "/stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child opens the files itself, and O_TRUNC empties what an earlier run in the same folder
  // left.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  Outcome outcome;
  // posix_spawn returns an error number, not -1, so 0 means the child runs.
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  posix_spawn_file_actions_destroy(&actions);
  outcome.out = dir.Read("stdout");
  outcome.err = dir.Read("stderr");
  return outcome;
}

// A linear congruential generator with a fixed start, so that the bytes are the same in each run.
// The product wraps at 32 bits, and the top byte is taken because the low bits of such a generator
// repeat quickly. The first state is 3554416254, which gives the byte 0xD3.
std::string Binary(size_t size) {
  std::string bytes(size, '\0');
  uint32_t state = 12345;
  for (char& c : bytes) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 24);
  return bytes;
}

// The parameter is the list of options put between "pack" and the paths; an empty list tests the
// defaults.
class SaftoolRoundTrip : public testing::TestWithParam<std::vector<std::string>> {
 protected:
  void SetUp() override {
    // Inside the temporary folder, so that the tool's output files stay out of the tree.
    for (const auto& [name, bytes] : members_) dir_.Write("tree/" + name, bytes);
  }

  testing_support::TempDir dir_;
  // In the order in which list has to print them, which the test compares as one string. The sizes
  // include an empty member and one of 300000 bytes, and one name is not ASCII.
  const std::vector<std::pair<std::string, std::string>> members_ = {
      {"_start.txt", "*start\nhello\n"},
      {"bgm/bgm01.ogg", Binary(300000)},
      {"bgm/se/click.wav", std::string(70000, 'w')},
      {"cg/ev背景01.png", Binary(2048)},
      {"empty.txt", ""},
  };
};

TEST_P(SaftoolRoundTrip, PackListAndCatGiveTheMembersBack) {
  std::vector<std::string> pack = {"pack"};
  pack.insert(pack.end(), GetParam().begin(), GetParam().end());
  pack.push_back(dir_.path() + "/a.saf");
  pack.push_back(dir_.path() + "/tree");
  const Outcome packed = Saftool(dir_, pack);
  ASSERT_EQ(packed.exitCode, 0) << packed.err;

  // The tool also reads a plain folder as an archive, so the source tree must give the same
  // answers as the packed file.
  for (const std::string& archive : {dir_.path() + "/a.saf", dir_.path() + "/tree"}) {
    const Outcome listed = Saftool(dir_, {"list", archive});
    ASSERT_EQ(listed.exitCode, 0) << listed.err;
    for (const auto& [name, bytes] : members_) {
      const Outcome shown = Saftool(dir_, {"cat", archive, name});
      EXPECT_EQ(shown.exitCode, 0) << shown.err;
      EXPECT_EQ(shown.out, bytes) << name;
    }
    std::string paths;
    // Keeps the first column of each line with its tab, then steps past the newline. After the
    // last line at equals the size and the loop ends.
    for (size_t at = 0; at < listed.out.size();) {
      const size_t tab = listed.out.find('\t', at);
      paths += listed.out.substr(at, tab - at) + "\t";
      at = listed.out.find('\n', at) + 1;
    }
    EXPECT_EQ(paths, "_start.txt\tbgm/bgm01.ogg\tbgm/se/click.wav\tcg/ev背景01.png\tempty.txt\t") << archive;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryFormat, SaftoolRoundTrip,
    testing::Values(std::vector<std::string>{"-5"}, std::vector<std::string>{"-5", "-z"},
                    std::vector<std::string>{"-5", "-z", "-s"}, std::vector<std::string>{},
                    std::vector<std::string>{"-6", "-s"}, std::vector<std::string>{"-z"},
                    std::vector<std::string>{"-6", "-l"}, std::vector<std::string>{"-l", "-s"}));

TEST(Saftool, ListShowsStoredAndDecodedSizes) {
  testing_support::TempDir dir;
  dir.Write("tree/a.txt", std::string(10000, 'a'));
  ASSERT_EQ(Saftool(dir, {"pack", "-z", dir.path() + "/a.saf", dir.path() + "/tree"}).exitCode, 0);
  const Outcome listed = Saftool(dir, {"list", dir.path() + "/a.saf"});
  ASSERT_EQ(listed.exitCode, 0);
  // The last tab starts the decoded size. "a.txt" and its tab take 6 characters, so the stored
  // size lies between position 6 and this tab.
  const size_t tab = listed.out.rfind('\t');
  EXPECT_EQ(listed.out.substr(tab), "\t10000\n");
  EXPECT_LT(std::stoul(listed.out.substr(6, tab - 6)), 10000u) << listed.out;
}

TEST(Saftool, FailuresExitWithOneLineOnStandardError) {
  testing_support::TempDir dir;
  dir.Write("tree/a.txt", "a");
  // The length is given because the text begins with a NUL: 4 bytes and the 7 letters make 11.
  dir.Write("garbage.saf", std::string("\x00\x06\x05\x00garbage", 11));
  ASSERT_EQ(Saftool(dir, {"pack", dir.path() + "/a.saf", dir.path() + "/tree"}).exitCode, 0);
  const std::vector<std::vector<std::string>> failures = {
      {"list", dir.path() + "/missing.saf"},
      {"list", dir.path() + "/garbage.saf"},
      {"cat", dir.path() + "/a.saf", "missing.txt"},
      {"cat", dir.path() + "/missing", "a.txt"},
      {"cat", dir.path() + "/tree", "../tree/a.txt"},
      {"pack", dir.path() + "/b.saf", dir.path() + "/missing"},
      {"pack", "-5", "-l", dir.path() + "/b.saf", dir.path() + "/tree"},
  };
  for (const auto& args : failures) {
    const Outcome outcome = Saftool(dir, args);
    EXPECT_EQ(outcome.exitCode, 1) << args[0] << " " << args[1];
    EXPECT_EQ(outcome.out, "");
    ASSERT_FALSE(outcome.err.empty());
    // The first newline must be the last character, which allows exactly one line.
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
  }
  // Wrong usage has its own exit code, 2, apart from the 1 of a failed operation.
  EXPECT_EQ(Saftool(dir, {"unknown"}).exitCode, 2);
  EXPECT_EQ(Saftool(dir, {"pack", "-x", "a", "b"}).exitCode, 2);
}

}  // namespace
