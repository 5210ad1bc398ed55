/*
 * Checks the way of the settings between the ini file, g_settings and a few separate globals, and
 * the tables that turn speed indexes into values. Reading takes each key by its own rule for bad
 * input and hands the Options value on by appending it to the command line. Writing updates the
 * file in place and takes the two message speeds from the speed tables. The tests work on real
 * files in a temporary folder.
 */
#include "main/settings.h"

#include <gtest/gtest.h>

#include "main/speed_tables.h"
#include "support/temp_dir.h"

namespace {

// Every test has its own folder and fresh settings; the globals outside Settings are not reset
// here.
class SettingsTest : public testing::Test {
 protected:
  void SetUp() override { g_settings = Settings{}; }
  // Reads an ini holding the given lines of section "kovani".
  std::u16string Read(const std::string& lines) {
    // The file is written anew on each call, so keys from an earlier call cannot leak into this
    // one.
    dir_.Write("kovani.ini", "[kovani]\r\n" + lines);
    std::u16string commandLine = u"prog";
    ReadSettings(dir_.File("kovani.ini"), commandLine);
    return commandLine;
  }
  testing_support::TempDir dir_;
};

// These are the reader's defaults, and they differ from a fresh Settings object: a missing file
// gives volume 50, while the writing test below finds 100 in untouched fields. A change to one set
// does not change the other.
TEST_F(SettingsTest, DefaultsWhenTheFileIsMissing) {
  std::u16string commandLine = u"prog";
  ReadSettings(dir_.File("none.ini"), commandLine);
  const Settings& s = g_settings;
  EXPECT_EQ(s.FullScreen, 0);
  EXPECT_EQ(s.DisplaySpeed, 0);
  EXPECT_EQ(s.TextSkip1, 1);
  EXPECT_EQ(s.TextSkip2, 1);
  EXPECT_EQ(std::vector<int>(s.BaseColor, s.BaseColor + 4), (std::vector<int>{64, 64, 240, 160}));
  EXPECT_EQ(std::u16string(s.FontName), u"ＭＳ 明朝");
  EXPECT_EQ(s.EnableVoice + s.EnableBgm + s.EnableSe, 3);
  EXPECT_EQ(s.MainVolume, 50);
  EXPECT_EQ(s.SeVolume, 50);
  EXPECT_EQ(s.SkipFrame, 1);
  EXPECT_EQ(s.StreamSize, 4);
  EXPECT_EQ(s.MessageWait, 2);
  EXPECT_EQ(s.MessageSkip, 3);
  EXPECT_EQ(g_refreshRate + g_soundFreq + g_soundPriority, 0);
  EXPECT_EQ(commandLine, u"prog");
}

TEST_F(SettingsTest, ReadRulesOfEachKey) {
  struct Case {
    std::string line;
    // A function, because the value has to be fetched after the file was read, and some of the
    // keys land in globals outside Settings.
    std::function<int()> field;
    int expected;
  };
  // Bad input has no common rule. A flag such as FullScreen is on only for the exact text "1". A
  // negative volume becomes 0, but a negative SkipFrame falls back to its default 1. Numbers stop
  // at the first character that is no digit, so "75abc" is 75 and "abc" is 0, while an empty value
  // takes the default. Volumes keep the low byte: 300 - 256 = 44.
  const Case cases[] = {
      {"FullScreen=2", [] { return g_settings.FullScreen; }, 0},
      {"FullScreen=true", [] { return g_settings.FullScreen; }, 0},
      {"FullScreen=0", [] { return g_settings.FullScreen; }, 0},
      {"FullScreen=1", [] { return g_settings.FullScreen; }, 1},
      {"FullScreen= 1 ", [] { return g_settings.FullScreen; }, 1},  // blanks are trimmed by the file
      {"FullScreen=01", [] { return g_settings.FullScreen; }, 0},
      {"MainVolume=-5", [] { return g_settings.MainVolume; }, 0},
      {"MainVolume=", [] { return g_settings.MainVolume; }, 50},
      {"MainVolume=300", [] { return g_settings.MainVolume; }, 44},  // low 8 bits
      {"BgmVolume=75abc", [] { return g_settings.BgmVolume; }, 75},
      {"VoiceVolume=abc", [] { return g_settings.VoiceVolume; }, 0},
      {"SkipFrame=-1", [] { return g_settings.SkipFrame; }, 1},
      {"SkipFrame=0", [] { return g_settings.SkipFrame; }, 0},
      {"MessageWait=-3", [] { return g_settings.MessageWait; }, 2},
      {"MessageWait=4", [] { return g_settings.MessageWait; }, 2},   // outside the table
      {"MessageWait=0", [] { return g_settings.MessageWait; }, 0},
      {"MessageSkip=5", [] { return g_settings.MessageSkip; }, 3},
      {"MessageSkip=4", [] { return g_settings.MessageSkip; }, 4},
      {"StreamSize=0", [] { return g_settings.StreamSize; }, 4},
      {"StreamSize=99999", [] { return g_settings.StreamSize; }, 4},
      {"StreamSize=8", [] { return g_settings.StreamSize; }, 8},
      {"DisplaySpeed=257", [] { return g_settings.DisplaySpeed; }, 1},
      {"TextSkip1=0", [] { return g_settings.TextSkip1; }, 0},
      {"RefreshRate=-60", [] { return g_refreshRate; }, 0},
      {"SoundFreq=2", [] { return g_soundFreq; }, 2},
      {"SoundPriority=+1", [] { return g_soundPriority; }, 1},
  };
  for (const Case& c : cases) {
    g_settings = Settings{};
    Read(c.line + "\r\n");
    EXPECT_EQ(c.field(), c.expected) << c.line;
  }
}

TEST_F(SettingsTest, BaseColorFontAndOptions) {
  // Color components keep their low byte as volumes do, so 260 becomes 4, and the 40 letters of
  // the font name are cut to 31. The options follow the program name after one space.
  EXPECT_EQ(Read("BaseColor=1,2,3,260\r\nFontName=" + std::string(40, 'F') + "\r\nOptions=-w -s\r\n"), u"prog -w -s");
  EXPECT_EQ(std::vector<int>(g_settings.BaseColor, g_settings.BaseColor + 4), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(std::u16string(g_settings.FontName), std::u16string(31, u'F'));
  Read("BaseColor=10,20\r\n");  // missing components keep the default's
  EXPECT_EQ(std::vector<int>(g_settings.BaseColor, g_settings.BaseColor + 4), (std::vector<int>{10, 20, 240, 160}));
}

TEST_F(SettingsTest, WritesEveryKeyButOptionsInOrderInCodePage932) {
  // The existing Options line must survive and keep its place; the new keys are added behind it.
  dir_.Write("kovani.ini", "[kovani]\r\nOptions=-w\r\n");
  // The written FullScreen is the opposite of this field: windowed 0 gives FullScreen=1.
  g_settings.windowed = 0;
  g_settings.DisplaySpeed = 7;
  g_settings.TextSkip2 = 0;
  g_settings.BaseColor[2] = 200;
  g_settings.MainVolume = 80;
  // MessageWait and MessageSkip are written from the indexes of the current speeds, so they are
  // set through the tables and not in g_settings.
  SetTextSpeedIndex(3);
  SetAutoWaitIndex(0);
  ASSERT_TRUE(WriteSettings(dir_.File("kovani.ini")));
  // Compared byte by byte, so the key order, the line ends and the font name's code page 932 bytes
  // are all fixed. DisplaySpeed was set to 7 but is written as the flag 1.
  EXPECT_EQ(dir_.Read("kovani.ini"),
            "[kovani]\r\nOptions=-w\r\n"
            "FullScreen=1\r\nDisplaySpeed=1\r\nTextSkip1=1\r\nTextSkip2=0\r\nBaseColor=0,0,200,128\r\n"
            "FontName=\x82\x6C\x82\x72 \x96\xBE\x92\xA9\r\n"
            "EnableVoice=1\r\nEnableBgm=1\r\nEnableSe=1\r\nMainVolume=80\r\nBgmVolume=100\r\nVoiceVolume=100\r\n"
            "SeVolume=100\r\nSkipFrame=1\r\nRefreshRate=0\r\nSoundFreq=0\r\nSoundPriority=0\r\nStreamSize=4\r\n"
            "MessageWait=3\r\nMessageSkip=0\r\n");
  // What was written reads back as it was.
  g_settings = Settings{};
  std::u16string commandLine;
  ReadSettings(dir_.File("kovani.ini"), commandLine);
  // Stays 1 although the file holds Options=-w: reading only appends the options to the command
  // line and does not act on them.
  EXPECT_EQ(g_settings.FullScreen, 1);
  EXPECT_EQ(g_settings.BaseColor[2], 200);
  EXPECT_EQ(g_settings.MainVolume, 80);
  EXPECT_EQ(g_settings.MessageWait, 3);
  EXPECT_EQ(std::u16string(g_settings.FontName), u"ＭＳ 明朝");
}

TEST(SpeedTables, IndexesAndValues) {
  const int32_t speeds[] = {0, 50, 200, 400};
  for (int32_t i = 0; i < kTextSpeedCount; ++i) {
    SetTextSpeedIndex(i);
    EXPECT_EQ(g_textSpeed, speeds[i]);
    EXPECT_EQ(GetTextSpeedIndex(), i);
  }
  const int32_t waits[] = {0, 1, 100, 600, 1000};
  for (int32_t i = 0; i < kAutoWaitCount; ++i) {
    SetAutoWaitIndex(i);
    EXPECT_EQ(g_autoWait, waits[i]);
    EXPECT_EQ(GetAutoWaitIndex(), i);
  }
  // Neither value is in its table, so the index falls back to the defaults 2 and 3. It is not the
  // nearest entry: 100 lies closer to 50, which has index 1, and 7 closer to 1.
  g_textSpeed = 100;
  g_autoWait = 7;
  EXPECT_EQ(GetTextSpeedIndex(), 2);
  EXPECT_EQ(GetAutoWaitIndex(), 3);
}

}  // namespace
