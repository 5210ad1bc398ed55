/*
 * Tests how requests to play music, voices and effects turn into streams on their channels, and
 * how the settings become volumes. A request is weighed against the settings, the skip mode and
 * the held input, then starts, keeps or stops the stream on its channel, and the tests read the
 * channel's id, flags, played bytes and buffer volume to tell which. A changed id means a fresh
 * start. Settings, skip mode and input are shared globals, so TearDown restores them.
 */
#include "script/scr_gui/sound_request.h"

#include <gtest/gtest.h>

#include "archive/archive.h"
#include "lib/combase/com_ptr.h"
#include "main/input_state.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/tone_archive_session.h"
#include "sound/volume.h"

namespace {

using namespace sound_test;

TEST(SoundLevels, MusicAndEffectsAreATenthOfTheVoiceLevel) {
  const struct {
    uint8_t volume;
    // Whole-number arithmetic rounds down: 50 gives 50 * 255 / 100 = 127 for voices and 12 for
    // music and effects. At 3 the voice level is 7 and its tenth is 0, so quiet settings silence
    // music and effects before voices.
    int32_t voice, quiet;
  } cases[] = {{100, 255, 25}, {50, 127, 12}, {9, 22, 2}, {3, 7, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    Settings settings;
    settings.VoiceVolume = settings.BgmVolume = settings.SeVolume = settings.MainVolume = c.volume;
    EXPECT_EQ(VoiceLevel(settings), c.voice) << int{c.volume};
    EXPECT_EQ(MusicLevel(settings), c.quiet) << int{c.volume};
    EXPECT_EQ(EffectLevel(settings), c.quiet) << int{c.volume};
    EXPECT_EQ(MasterLevel(settings), c.voice) << int{c.volume};
    settings.EnableVoice = settings.EnableBgm = settings.EnableSe = 0;
    EXPECT_EQ(VoiceLevel(settings), 0);
    EXPECT_EQ(MusicLevel(settings), 0);
    EXPECT_EQ(EffectLevel(settings), 0);
    EXPECT_EQ(MasterLevel(settings), c.voice) << "the master volume has no switch";
  }
}

TEST(SoundLevels, RememberedNamesAreCutTo19Characters) {
  RememberChannelRequest(0, u"ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  // The 19th letter is S; the view ends at the NUL stored after it.
  EXPECT_EQ(std::u16string_view(g_channelRequests[0].name), u"ABCDEFGHIJKLMNOPQRS");
  RememberChannelRequest(3, u"v001");
  EXPECT_EQ(std::u16string_view(g_channelRequests[3].name), u"v001");
  // Channels 4 and -1 lie outside the table, so these calls must return without storing the name.
  RememberChannelRequest(4, u"ignored");
  RememberChannelRequest(-1, u"ignored");
}

class SoundRequests : public ToneArchiveSession {
 protected:
  void SetUp() override {
    ToneArchiveSession::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenToneArchive({u"bgm/theme.ogg", u"bgm/other.ogg", u"voice/v001.ogg", u"se/door.ogg"}));
    savedSettings_ = g_settings;
  }
  void TearDown() override {
    g_settings = savedSettings_;
    g_skipMode = 0;
    g_input = {};
    ToneArchiveSession::TearDown();
  }

  // The channel must be playing, because its buffer is read directly.
  static int32_t VolumeOf(int32_t channel) {
    // Starts at 1 because DirectSound volumes run from -10000 to 0, so a value that was not filled
    // in cannot pass for a real one.
    int32_t volume = 1;
    EXPECT_EQ(GetStreamChannel(channel)->buffer->GetVolume(&volume), platform::DS_OK);
    return volume;
  }

  Settings savedSettings_;
};

TEST_F(SoundRequests, MusicUnderTheSameNamePlaysOnAnotherNameStartsOver) {
  PlayBgmOrVoice(kMusicChannel, u"theme", 0);
  const int32_t first = GetStreamChannelId(kMusicChannel);
  ASSERT_NE(first, kNoStream);
  EXPECT_TRUE(GetStreamChannel(kMusicChannel)->flags & kStreamLooping);
  EXPECT_EQ(VolumeOf(kMusicChannel), VolumeToAttenuation(MusicLevel(g_settings)));
  // Moves the stream on by one block, so that music playing on, with kBlockBytes played, differs
  // from music started over, with 0.
  PlayFor(kBlockFrames);
  // Names are compared without regard to case.
  PlayBgmOrVoice(kMusicChannel, u"THEME", 0);
  EXPECT_EQ(GetStreamChannelId(kMusicChannel), first) << "not restarted";
  EXPECT_EQ(GetStreamChannel(kMusicChannel)->bytesPlayed, kBlockBytes);
  PlayBgmOrVoice(kMusicChannel, u"other", 0);
  const int32_t second = GetStreamChannelId(kMusicChannel);
  EXPECT_NE(second, first);
  EXPECT_EQ(GetStreamChannel(kMusicChannel)->bytesPlayed, 0u) << "from its beginning";
  EXPECT_EQ(std::u16string_view(g_channelRequests[kMusicChannel].name), u"other");
}

TEST_F(SoundRequests, MusicWhoseSwitchIsOffStartsSilentAndComesUpWhenSwitchedOn) {
  g_settings.EnableBgm = 0;
  PlayBgmOrVoice(kMusicChannel, u"theme", 0);
  const int32_t id = GetStreamChannelId(kMusicChannel);
  ASSERT_NE(id, kNoStream);
  // -10000 is DirectSound's silence. The stream runs all the same, so switching music on later
  // changes only its volume and keeps its id.
  EXPECT_EQ(VolumeOf(kMusicChannel), -10000);
  g_settings.EnableBgm = 1;
  ApplyBgmVolume(1);
  EXPECT_EQ(GetStreamChannelId(kMusicChannel), id);
  // The value agrees with 1000 * log10(25 / 255) = -1008.6, cut toward zero.
  EXPECT_EQ(VolumeOf(kMusicChannel), -1008);  // BgmVolume 100: level 25
  ApplyBgmVolume(0);
  EXPECT_EQ(VolumeOf(kMusicChannel), -10000);
}

TEST_F(SoundRequests, VoicesAreDroppedWhileSkippingUnlessForcedAndWhileVoicesAreOff) {
  PlayBgmOrVoice(kVoiceChannel, u"v001", 0);
  const int32_t first = GetStreamChannelId(kVoiceChannel);
  ASSERT_NE(first, kNoStream);
  EXPECT_FALSE(GetStreamChannel(kVoiceChannel)->flags & kStreamLooping) << "a voice plays once";
  EXPECT_EQ(VolumeOf(kVoiceChannel), 0);

  struct Case {
    const char* what;
    int32_t skipMode;
    uint32_t held;
  } skipping[] = {{"skip mode", 1, 0}, {"skip while Shift", 2, 0}, {"right button", 0, kInputRightButton},
                  {"left shift", 0, kInputLeftShift}, {"right shift", 0, kInputRightShift}};
  for (const Case& c : skipping) {
    // Starts a voice before the skip condition is set, so the next request has something to stop:
    // a dropped voice also ends the one playing.
    PlayBgmOrVoice(kVoiceChannel, u"v001", 0);
    ASSERT_NE(GetStreamChannelId(kVoiceChannel), kNoStream);
    g_skipMode = c.skipMode;
    g_input.held = c.held;
    PlayBgmOrVoice(kVoiceChannel, u"v001", 0);
    EXPECT_EQ(GetStreamChannelId(kVoiceChannel), kNoStream) << c.what;
    PlayBgmOrVoice(kVoiceChannel, u"v001", 1);
    EXPECT_NE(GetStreamChannelId(kVoiceChannel), kNoStream) << c.what << ": forced";
    // Both conditions are lifted, or the unforced start of the next round would be dropped too.
    g_skipMode = 0;
    g_input.held = 0;
  }

  g_settings.EnableVoice = 0;
  // The forced voice of the last round is still on the channel. The switch outranks forcing, so
  // this request stops it and starts nothing.
  PlayBgmOrVoice(kVoiceChannel, u"v001", 1);
  EXPECT_EQ(GetStreamChannelId(kVoiceChannel), kNoStream) << "voices off: only stopped";
}

TEST_F(SoundRequests, EffectsPlayAtTheirLevelAndApplyReachesBothChannels) {
  g_settings.SeVolume = 9;
  g_skipMode = 1;
  PlaySe(kEffectChannel1, u"door", 1);
  PlaySe(kEffectChannel2, u"door", 0);
  ASSERT_NE(GetStreamChannelId(kEffectChannel1), kNoStream) << "effects play while skipping";
  ASSERT_NE(GetStreamChannelId(kEffectChannel2), kNoStream);
  EXPECT_TRUE(GetStreamChannel(kEffectChannel1)->flags & kStreamLooping);
  EXPECT_FALSE(GetStreamChannel(kEffectChannel2)->flags & kStreamLooping);
  // SeVolume 9 gives 9 * 255 / 100 = 22, and a tenth of that is 2.
  EXPECT_EQ(VolumeOf(kEffectChannel1), VolumeToAttenuation(2));
  const int32_t first = GetStreamChannelId(kEffectChannel1);
  // The same name restarts an effect, whereas music under an unchanged name plays on.
  PlaySe(kEffectChannel1, u"door", 1);
  EXPECT_NE(GetStreamChannelId(kEffectChannel1), first) << "an effect always starts over";

  // Passing 0 silences both channels whatever SeVolume says; passing 1 below applies the level
  // from the settings.
  ApplySeVolume(0);
  EXPECT_EQ(VolumeOf(kEffectChannel1), -10000);
  EXPECT_EQ(VolumeOf(kEffectChannel2), -10000);
  g_settings.SeVolume = 100;
  ApplySeVolume(1);
  EXPECT_EQ(VolumeOf(kEffectChannel1), -1008);
  EXPECT_EQ(VolumeOf(kEffectChannel2), -1008);

  // The door effect was on this channel: a name not in the archive still stops it, without an
  // exception.
  PlaySe(kEffectChannel2, u"missing", 0);
  EXPECT_EQ(GetStreamChannelId(kEffectChannel2), kNoStream) << "dropped quietly";
}

}  // namespace
