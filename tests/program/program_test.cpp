// The built program as a player starts it, each run a process of its own with its own data folder.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/instance_lock.h"
#include "support/temp_dir.h"

namespace {

// Runs the program through the shell inside a temporary folder that also holds its data folder, so
// a test can prepare files before Start and look at stderr_ and the data files after it.
class ProgramTest : public testing::Test {
 protected:
  // The program's exit code; what it wrote to stderr goes to stderr_.
  int Start(const std::string& arguments, const std::string& display = "QT_QPA_PLATFORM=offscreen") {
    // The caller's display variables are removed first, so the display argument alone decides what
    // the program can show itself on. The cd makes relative arguments such as "-w empty" point
    // into the temporary folder. A program that hangs is stopped after 60 seconds and then gives
    // timeout's own exit code, which no test expects.
    const std::string command = "cd '" + dir_.path() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_DATA_HOME='" +
                                dir_.path() + "/data' " + display + " SDL_AUDIODRIVER=dummy timeout 60 '" KOVANI_PROGRAM
                                "' " + arguments + " 2>stderr.txt";
    const int status = std::system(command.c_str());
    stderr_ = dir_.Read("stderr.txt");
    // -1 stands for a shell that did not exit normally; it can't be confused with a real exit
    // code, which is 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Tests compare the result with the empty string to show that the program left no settings
  // behind.
  std::string DataFile(const std::string& name) const { return dir_.Read("data/tovarin/kovani_trial/" + name); }

  testing_support::TempDir dir_;
  std::string stderr_;
};

TEST_F(ProgramTest, WithoutGameDataItEndsQuietlyAndWritesItsSettings) {
  dir_.Write("empty/readme.txt", "no game here");
  EXPECT_EQ(Start("-w empty"), 0);
  EXPECT_NE(stderr_.find("No game data (system.saf, script.saf, sound.saf) in: " + dir_.path() + "/empty/./ " +
                         dir_.path() + "/empty/../data/\n"),
            std::string::npos)
      << stderr_;
  EXPECT_NE(DataFile("kovani.ini").find("[kovani]\r\nFullScreen=0\r\n"), std::string::npos);
}

TEST_F(ProgramTest, ASecondProgramOnTheSameDataLeavesAtOnceTouchingNothing) {
  EXPECT_EQ(Start("-w empty"), 0);  // makes the data folder
  dir_.Write("data/tovarin/kovani_trial/kovani.ini", "[kovani]\r\nMainVolume=7\r\n");
  // The test process holds the lock in place of a first program. The lock must be taken after the
  // run above, which makes the folder it lies in.
  platform::InstanceLock first;
  ASSERT_TRUE(first.Acquire(dir_.File("data/tovarin/kovani_trial/kovani.lock")));
  EXPECT_EQ(Start("-w empty"), 0);
  EXPECT_EQ(stderr_, "");
  // The settings differ from what a normal run writes, so an unchanged file shows that the second
  // program saved nothing.
  EXPECT_EQ(DataFile("kovani.ini"), "[kovani]\r\nMainVolume=7\r\n");
}

TEST_F(ProgramTest, WithoutADisplayItSaysSoAndEndsWithCodeOne) {
  // With an empty display argument no display variable is set at all.
  EXPECT_EQ(Start("-w", ""), 1);
  EXPECT_NE(stderr_.find("No display to show the game on"), std::string::npos) << stderr_;
  EXPECT_EQ(DataFile("kovani.ini"), "");
}

TEST_F(ProgramTest, AMissingResponseFileEndsWithCodeOne) {
  EXPECT_EQ(Start("@missing.txt"), 1);
  EXPECT_EQ(DataFile("kovani.ini"), "");
}

}  // namespace
