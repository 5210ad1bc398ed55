// WAV, VOI and the effect commands: what plays, what stops, and the scene records a save keeps.
#include <cstring>
#include <functional>

#include "script/scr_gui/story/scene_records.h"
#include "script/scr_gui/story/story_fixture.h"
#include "sound/stream_channel.h"

namespace story_test {
namespace {

// The script's sound commands come before its text line, so by the click wait they have taken
// effect. PlayChecking hands its check to the driver to run at that wait, inside Play, because
// channels and records must be read while the run is still going.
class SoundCommandsTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    // Two seconds, so that a sound played only once is still sounding when the check looks at its
    // channel.
    for (const char* name : {"bgm/theme.ogg", "voice/v1.ogg", "se/door.ogg", "se/rain.ogg"}) WriteSound(name, 2.0);
  }
  // Checks the channels and records at the click wait of a line after the commands.
  void PlayChecking(std::u16string_view script, std::function<void()> check) {
    WriteScript(std::u16string(script) + u".PST END = 1\nあ\n\n");
    // The check runs from a driver callback, so a run without a click wait would skip its
    // expectations silently; this flag turns that into a failure.
    bool checked = false;
    driver.When(InClickWait, [&] {
      check();
      checked = true;
    });
    ClickEveryWait();
    Play();
    EXPECT_TRUE(checked);
  }
  static bool Plays(int32_t channel) { return IsStreamPlaying(GetStreamChannelId(channel)) == 1; }
  static bool Loops(int32_t channel) { return GetStreamChannel(channel)->flags & kStreamLooping; }
  static std::string Name(const SaveStateRecord& record) { return record.name; }
};

TEST_F(SoundCommandsTest, MusicPlaysAndStopsAndItsRecordFollows) {
  PlayChecking(u".WAV theme\n", [] {
    EXPECT_TRUE(Plays(kMusicChannel));
    EXPECT_TRUE(Loops(kMusicChannel));
    EXPECT_EQ(g_bgmState.state, 1);
    EXPECT_EQ(Name(g_bgmState), "THEME");
  });
  PlayChecking(u".WAV theme\n.WAV 00\n", [] {
    EXPECT_FALSE(Plays(kMusicChannel));
    EXPECT_EQ(g_bgmState.state, 0);
    EXPECT_EQ(Name(g_bgmState), "THEME") << "state 0 leaves the name";
  });
}

TEST_F(SoundCommandsTest, AVoiceOnItsOwnPlaysAndVoice00StopsIt) {
  PlayChecking(u".VOI v1\n", [] { EXPECT_TRUE(Plays(kVoiceChannel)); });
  PlayChecking(u".VOI v1\n.VOI 00\n", [] { EXPECT_FALSE(Plays(kVoiceChannel)); });
}

TEST_F(SoundCommandsTest, EffectsPlayOnceOrLoopAndTheirRecordsAreWrittenFirst) {
  PlayChecking(u".S1A door\n.S2B rain\n", [] {
    EXPECT_TRUE(Plays(kEffectChannel1));
    EXPECT_FALSE(Loops(kEffectChannel1));
    EXPECT_TRUE(Plays(kEffectChannel2));
    EXPECT_TRUE(Loops(kEffectChannel2));
    EXPECT_EQ(g_se1State.state, 1);
    EXPECT_EQ(Name(g_se1State), "DOOR");
    EXPECT_EQ(g_se2State.state, 2);
    EXPECT_EQ(Name(g_se2State), "RAIN");
  });
  // The modes are swapped against the run above, so S1M has to stop a looping sound and S2M one
  // played once. Both states go from 2 or 1 to 0, while the name stays.
  PlayChecking(u".S1B door\n.S2A rain\n.S1M\n.S2M\n", [] {
    EXPECT_FALSE(Plays(kEffectChannel1));
    EXPECT_FALSE(Plays(kEffectChannel2));
    EXPECT_EQ(g_se1State.state, 0);
    EXPECT_EQ(g_se2State.state, 0);
    EXPECT_EQ(Name(g_se1State), "DOOR");
  });
  // SetUp writes no sound of this name, so only the record can show that the command ran.
  PlayChecking(u".S1A missing\n", [] {
    EXPECT_EQ(g_se1State.state, 1) << "recorded even when the sound is missing";
    EXPECT_EQ(Name(g_se1State), "MISSING");
  });
}

TEST(SceneRecords, NamesAreCutAt30BytesOnAWholeCharacterAndEndWithNul) {
  const struct {
    std::u16string name;
    size_t bytes;
  } cases[] = {
      {u"ABC", 3},
      {std::u16string(40, u'A'), 30},
      {std::u16string(16, u'海'), 30},         // 15 two-byte characters
      {u"A" + std::u16string(15, u'海'), 29},  // the 16th character would end at byte 31
  };
  for (const auto& c : cases) {
    SaveStateRecord record;
    // Filled with nonzero bytes, so strlen gives the expected length only if WriteSceneRecord
    // wrote the NUL itself; a zeroed record would hide a missing one.
    std::memset(&record, 0x7F, sizeof record);
    WriteSceneRecord(record, 2, c.name);
    EXPECT_EQ(record.state, 2);
    EXPECT_EQ(std::strlen(record.name), c.bytes);
  }
}

}  // namespace
}  // namespace story_test
