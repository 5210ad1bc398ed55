/*
 * Tests the sound settings dialog by what is heard, using real channels that play from a small
 * archive. PlayTheScene starts music, a voice and two effects at the levels in g_settings, and
 * HeardNow takes a snapshot of the volumes. A DialogScript step then works the sliders, switches
 * and test buttons while SoundSettingsDialog runs. Snapshots taken inside the step show the
 * immediate effect; those taken after the call show what OK kept or cancelling put back. Settings
 * are global, so the fixture saves and restores them.
 */
#include "script/scr_gui/dialogs/sound_settings_dialog.h"

#include <functional>
#include <string>

#include "archive/archive.h"
#include "lib/combase/com_ptr.h"
#include "main/settings.h"
#include "main/shell_globals.h"
#include "main/shell_util.h"
#include "platform/application.h"
#include "platform/dialog_host.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/sound_request.h"
#include "script/scr_gui/tone_archive_session.h"
#include "sound/volume.h"
#include "support/dialog_driver.h"

namespace testing_support {
namespace {

using platform::WindowHandle;
using namespace sound_test;

// What is heard: the master, music, voice and the two effects, in hundredths of a decibel.
struct Heard {
  int32_t master, music, voice, effect1, effect2;
  bool operator==(const Heard&) const = default;
};

// Lets a failed comparison print the five volumes instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const Heard& h) {
  return out << "{" << h.master << ", " << h.music << ", " << h.voice << ", " << h.effect1 << ", " << h.effect2 << "}";
}

class SoundSettingsDialogTest : public ToneArchiveSession {
 protected:
  void SetUp() override {
    platform::EnsureGuiApplication();
    ToneArchiveSession::SetUp();
    ASSERT_NO_FATAL_FAILURE(OpenToneArchive(
        {u"bgm/theme.ogg", u"voice/V_TEST.ogg", u"voice/v001.ogg", u"se/INS02.ogg", u"se/rain.ogg"}));
    saved_ = g_settings;
    // A common start for all tests: everything switched on and every volume at 50. A test changes
    // what it needs before it starts the scene or opens the dialog.
    g_settings.EnableVoice = g_settings.EnableBgm = g_settings.EnableSe = 1;
    g_settings.MainVolume = g_settings.BgmVolume = g_settings.VoiceVolume = g_settings.SeVolume = 50;
  }
  void TearDown() override {
    g_settings = saved_;
    g_se1State = SaveStateRecord{};
    ToneArchiveSession::TearDown();
  }

  // Music, a voice and a looping effect playing from their start at the levels of the settings, as in the game.
  void PlayTheScene() {
    // Whatever an earlier pass left playing is stopped first, so each pass starts with fresh
    // streams.
    StopAllChannels();
    SetMasterVolume(ToAttenuation(MasterLevel(g_settings)));
    PlayBgmOrVoice(kMusicChannel, u"theme", 0);
    PlayBgmOrVoice(kVoiceChannel, u"v001", 1);
    // The same sound is used on both channels, looping on the first and played once on the second.
    // The effect test relies on that loop.
    PlaySe(kEffectChannel1, u"rain", 1);
    PlaySe(kEffectChannel2, u"rain", 0);
    // Ensures that there is music to listen to; without it, later comparisons could agree merely
    // because nothing plays.
    ASSERT_NE(GetStreamChannelId(kMusicChannel), kNoStream);
  }

  // kSilent for a channel that plays nothing.
  static int32_t VolumeOf(int32_t channel) {
    // The volume is asked of the channel's sound buffer itself, not worked out from the settings,
    // so a change that does not reach the buffer is noticed.
    const StreamChannel* playing = GetStreamChannel(channel);
    int32_t volume = kSilent;
    if (playing->buffer) {
      EXPECT_EQ(playing->buffer->GetVolume(&volume), platform::DS_OK);
    }
    return volume;
  }
  // DirectSound volumes run from -10000 to 0, so 1 cannot be mistaken for a real one. A channel
  // that is switched off but still playing gives -10000 instead.
  static constexpr int32_t kSilent = 1;

  static Heard HeardNow() {
    return {GetMasterVolume(), VolumeOf(kMusicChannel), VolumeOf(kVoiceChannel), VolumeOf(kEffectChannel1),
            VolumeOf(kEffectChannel2)};
  }
  // Level 0 to 255 in hundredths of a decibel.
  static int32_t Db(int32_t level) { return VolumeToAttenuation(level); }

  Settings saved_;
};

TEST_F(SoundSettingsDialogTest, OpensOnTheSettings) {
  // Both values differ from the fixture's, so the dialog has to read the settings to show them.
  g_settings.EnableBgm = 0;
  g_settings.SeVolume = 30;
  DialogScript script({[](WindowHandle d) {
    EXPECT_EQ(platform::IsDlgButtonChecked(d, kVoiceOnRadio), platform::BST_CHECKED);
    EXPECT_EQ(platform::IsDlgButtonChecked(d, kBgmOffRadio), platform::BST_CHECKED);
    EXPECT_EQ(platform::SendDlgItemMessage(d, kSeTrackbar, platform::TBM_GETPOS, 0, 0), 30);
    EXPECT_EQ(platform::SendDlgItemMessage(d, kSeTrackbar, platform::TBM_GETRANGEMAX, 0, 0), 100);
    EXPECT_EQ(platform::SendDlgItemMessage(d, kSeTrackbar, platform::TBM_GETPAGESIZE, 0, 0), 10);
  }});
  SoundSettingsDialog();
  EXPECT_EQ(script.Opened(), 1);
}

// Each slider's codes move its volume, heard at once without the switches.
TEST_F(SoundSettingsDialogTest, ASliderIsHeardAtOnceAndCancelPutsBackWhatWasHeard) {
  struct Case {
    const char* name;
    int32_t trackbar;
    uint8_t start;
    std::function<void(WindowHandle, int32_t)> act;
    // The volume expected afterwards, 0 to 100, or -1 when it is to be read from the slider.
    int32_t volume;
  };
  // Makes an action out of a key, leaving the slider to be supplied when the action runs.
  auto key = [](DialogKey k) { return [k](WindowHandle d, int32_t id) { PressKeyOn(d, id, k); }; };
  const Case cases[] = {
      {"left: line up, one less", kMasterTrackbar, 50, key(DialogKey::kLeft), 49},
      {"right: one more", kBgmTrackbar, 50, key(DialogKey::kRight), 51},
      {"page up: ten less", kVoiceTrackbar, 50, key(DialogKey::kPageUp), 40},
      {"page up stops at 0", kVoiceTrackbar, 5, key(DialogKey::kPageUp), 0},
      {"page down: ten more", kSeTrackbar, 50, key(DialogKey::kPageDown), 60},
      {"page down stops at 100", kSeTrackbar, 95, key(DialogKey::kPageDown), 100},
      {"home: the top is 0", kBgmTrackbar, 50, key(DialogKey::kHome), 0},
      {"end: the bottom is 100", kMasterTrackbar, 50, key(DialogKey::kEnd), 100},
      {"a click left of the thumb", kBgmTrackbar, 50, [](WindowHandle d, int32_t id) { ClickTrackbarChannel(d, id, true); }, 40},
      {"a drag: the position", kVoiceTrackbar, 50, [](WindowHandle d, int32_t id) { DragTrackbarThumb(d, id, 80); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In the order of the slider ids, starting from the master, so that an id less kMasterTrackbar
    // picks the matching setting.
    uint8_t* volumes[] = {&g_settings.MainVolume, &g_settings.BgmVolume, &g_settings.VoiceVolume, &g_settings.SeVolume};
    for (uint8_t* v : volumes) *v = 50;
    *volumes[c.trackbar - kMasterTrackbar] = c.start;
    PlayTheScene();
    const Heard before = HeardNow();
    Heard during{};
    int32_t volume = c.volume;
    DialogScript script({[&](WindowHandle d) {
      c.act(d, c.trackbar);
      // Where a drag ends depends on pixels, so the position reached is taken from the slider
      // instead of being fixed in the table.
      if (volume < 0) volume = static_cast<int32_t>(platform::SendDlgItemMessage(d, c.trackbar, platform::TBM_GETPOS, 0, 0));
      // Taken before Esc, which puts the old volumes back.
      during = HeardNow();
      PressDialogKey(d, DialogKey::kEscape);
    }});
    SoundSettingsDialog();
    // From 0-100 to 0-255, rounding down: 49 gives 124. Music and effects use a tenth of that, so
    // 51 gives 130 and then 13.
    const int32_t level = volume * 255 / 100;
    // Starts from the old snapshot and changes one part, so a slider that also moved another
    // volume would fail.
    Heard want = before;
    switch (c.trackbar) {
      case kMasterTrackbar: want.master = Db(level); break;
      case kBgmTrackbar: want.music = Db(level / 10); break;
      case kVoiceTrackbar: want.voice = Db(level); break;
      // One slider serves both effect channels.
      default: want.effect1 = want.effect2 = Db(level / 10); break;
    }
    EXPECT_EQ(during, want);
    EXPECT_EQ(HeardNow(), before) << "cancelled";
    // The setting itself has to be back as well, not just the sound.
    EXPECT_EQ(*volumes[c.trackbar - kMasterTrackbar], c.start);
  }
}

TEST_F(SoundSettingsDialogTest, OKKeepsTheVolumesAndSwitchesAndASwitchedOffChannelStaysSilent) {
  g_settings.EnableBgm = 0;
  PlayTheScene();
  // Music that is switched off keeps playing at the lowest volume; it is not stopped. That is why
  // the slider can make it heard below.
  ASSERT_EQ(VolumeOf(kMusicChannel), -10000);
  DialogScript script({[&](WindowHandle d) {
    PressKeyOn(d, kBgmTrackbar, DialogKey::kRight);
    // One step up from 50 gives 51, level 130 and a tenth of it, 13. The slider is heard although
    // music is switched off.
    EXPECT_EQ(VolumeOf(kMusicChannel), Db(51 * 255 / 100 / 10)) << "heard while the slider moves";
    PressKeyOn(d, kVoiceTrackbar, DialogKey::kPageDown);
    ClickItem(d, kSeOffRadio);
    ClickItem(d, platform::IDOK);
  }});
  SoundSettingsDialog();
  EXPECT_EQ(g_settings.BgmVolume, 51);
  EXPECT_EQ(g_settings.VoiceVolume, 60);
  EXPECT_EQ(g_settings.EnableBgm, 0);
  EXPECT_EQ(g_settings.EnableSe, 0);
  EXPECT_EQ(g_settings.EnableVoice, 1);
  // The master at 50 gives level 127 and the voice at 60 gives 153. Music was off from the start
  // and the effects were switched off in the dialog, so those three are at -10000.
  const Heard want{Db(127), -10000, Db(153), -10000, -10000};
  EXPECT_EQ(HeardNow(), want) << "music and effects are off";
}

TEST_F(SoundSettingsDialogTest, SwitchingMusicOnBringsItUpWithoutARestart) {
  g_settings.EnableBgm = 0;
  PlayTheScene();
  // A restart would give the channel another stream id, so the id is kept for comparison.
  const int32_t music = GetStreamChannelId(kMusicChannel);
  DialogScript script({[](WindowHandle d) {
    ClickItem(d, kBgmOnRadio);
    PressDialogKey(d, DialogKey::kEnter);
  }});
  SoundSettingsDialog();
  EXPECT_EQ(g_settings.EnableBgm, 1);
  EXPECT_EQ(GetStreamChannelId(kMusicChannel), music);
  // The unchanged volume 50 gives level 127, and a tenth of it is 12.
  EXPECT_EQ(VolumeOf(kMusicChannel), Db(12));
}

TEST_F(SoundSettingsDialogTest, CancelAfterSwitchesAndSlidersPutsBackWhatWasHeard) {
  g_settings.EnableVoice = 0;
  g_settings.EnableBgm = 0;
  PlayTheScene();
  // Copies of both the settings and the volumes, since cancelling has to restore the two alike.
  const Settings before = g_settings;
  const Heard heard = HeardNow();
  ASSERT_EQ(heard.music, -10000);
  DialogScript script({[](WindowHandle d) {
    ClickItem(d, kVoiceOnRadio);
    ClickItem(d, kSeOffRadio);
    // Switches and sliders are changed together, so that undoing one must not leave the other
    // behind.
    PressKeyOn(d, kVoiceTrackbar, DialogKey::kEnd);
    PressKeyOn(d, kBgmTrackbar, DialogKey::kEnd);  // heard for the moment
    CloseDialogBox(d);
  }});
  SoundSettingsDialog();
  EXPECT_EQ(g_settings.EnableVoice, before.EnableVoice);
  EXPECT_EQ(g_settings.EnableBgm, before.EnableBgm);
  EXPECT_EQ(g_settings.VoiceVolume, before.VoiceVolume);
  EXPECT_EQ(g_settings.BgmVolume, before.BgmVolume);
  EXPECT_EQ(HeardNow(), heard) << "the music switched off is silent again";
}

TEST_F(SoundSettingsDialogTest, TheTestVoicePlaysEvenWithVoicesOffAtTheDialogsLevel) {
  g_settings.EnableVoice = 0;
  // Skip mode is on as well, so the test voice has to play in spite of both settings.
  g_skipMode = 1;
  PlayTheScene();
  int32_t during = 0;
  DialogScript script({[&](WindowHandle d) {
    PressKeyOn(d, kVoiceTrackbar, DialogKey::kPageUp);  // 40
    ClickItem(d, kTestVoiceButton);
    ASSERT_NE(GetStreamChannelId(kVoiceChannel), kNoStream);
    // The channel was already playing the scene's voice, so its being busy proves nothing; the
    // name shows that the test voice took over.
    EXPECT_EQ(std::u16string_view(g_channelRequests[kVoiceChannel].name), u"V_TEST");
    EXPECT_EQ(g_settings.EnableVoice, 0) << "the switch is put back";
    // Read before OK, which applies the switch and silences the voice. The slider went from 50 to
    // 40, which is level 102.
    during = VolumeOf(kVoiceChannel);
    ClickItem(d, platform::IDOK);
  }});
  SoundSettingsDialog();
  // Reset by hand, as this fixture's own TearDown does not touch skip mode.
  g_skipMode = 0;
  EXPECT_EQ(during, Db(40 * 255 / 100));
  EXPECT_EQ(VolumeOf(kVoiceChannel), -10000) << "voices are still off";
}

TEST_F(SoundSettingsDialogTest, TheTestEffectTakesTheChannelNoLoopHolds) {
  // State 2 marks a loop on the first effect channel; with 0 or 1 that channel may be taken.
  for (const uint8_t se1 : {uint8_t{0}, uint8_t{1}, uint8_t{2}}) {
    SCOPED_TRACE(se1);
    g_se1State.state = se1;
    // The scene starts a looping sound on the first channel in every pass, so the choice of
    // channel has to follow g_se1State and not the stream.
    PlayTheScene();
    const int32_t loop = GetStreamChannelId(kEffectChannel1);
    const int32_t channel = se1 == 2 ? kEffectChannel2 : kEffectChannel1;
    const int32_t other = se1 == 2 ? kEffectChannel1 : kEffectChannel2;
    const int32_t untouched = GetStreamChannelId(other);
    DialogScript script({[&](WindowHandle d) {
      PressKeyOn(d, kSeTrackbar, DialogKey::kEnd);  // 100
      ClickItem(d, kTestSeButton);
      EXPECT_NE(GetStreamChannelId(channel), kNoStream);
      // The test effect plays once. On the first channel this also shows that the loop was
      // replaced.
      EXPECT_FALSE(GetStreamChannel(channel)->flags & kStreamLooping);
      // Volume 100 gives level 255, and a tenth of it is 25.
      EXPECT_EQ(VolumeOf(channel), Db(25));
      // The channel not chosen keeps its stream, so the test effect disturbs one channel at most.
      EXPECT_EQ(GetStreamChannelId(other), untouched);
      if (se1 == 2) {
        EXPECT_EQ(GetStreamChannelId(kEffectChannel1), loop) << "the looping effect plays on";
      }
    }});
    SoundSettingsDialog();
  }
}

}  // namespace
}  // namespace testing_support
