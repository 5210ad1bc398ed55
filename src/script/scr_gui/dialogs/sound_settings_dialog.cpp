/*
 * Edits a copy of the settings in a modal dialog while the sound device already follows the new
 * volumes. A slider message changes a volume in the copy and then the matching channel; the on and
 * off switches are read from the radio buttons only at OK. Levels during the dialog are computed
 * as if every switch were on, so the real ones are set again from g_settings when
 * SoundSettingsDialog returns. The control ids, InitDialog, VolumeOf and ApplyVolume share one
 * trackbar order: master, music, voice, effects.
 */
#include "script/scr_gui/dialogs/sound_settings_dialog.h"

#include "main/settings.h"
#include "main/shell_globals.h"
#include "script/scr_gui/dialogs/dialog_common.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/sound_request.h"
#include "sound/sound_device.h"

using namespace platform;

namespace {

constexpr int32_t kVolumeMax = 100;
constexpr int32_t kVolumePage = 10;
constexpr char16_t kTestVoice[] = u"V_TEST";
constexpr char16_t kTestEffect[] = u"INS02";

// WS_GROUP on the first radio button of a pair starts a new group, so a choice in one pair leaves
// the other pairs alone.
constexpr DialogControl kControls[] = {
    {IDC_STATIC, ControlKind::kGroupBox, u"ボイス", 7, 7, 80, 27},
    {kVoiceOnRadio, ControlKind::kRadioButton, u"あり", 14, 19, 32, 10, WS_GROUP | WS_TABSTOP},
    {kVoiceOffRadio, ControlKind::kRadioButton, u"なし", 48, 19, 32, 10},
    {IDC_STATIC, ControlKind::kGroupBox, u"ＢＧＭ", 92, 7, 80, 27},
    {kBgmOnRadio, ControlKind::kRadioButton, u"あり", 99, 19, 32, 10, WS_GROUP | WS_TABSTOP},
    {kBgmOffRadio, ControlKind::kRadioButton, u"なし", 133, 19, 32, 10},
    {IDC_STATIC, ControlKind::kGroupBox, u"効果音", 177, 7, 80, 27},
    {kSeOnRadio, ControlKind::kRadioButton, u"あり", 184, 19, 32, 10, WS_GROUP | WS_TABSTOP},
    {kSeOffRadio, ControlKind::kRadioButton, u"なし", 218, 19, 32, 10},
    {IDC_STATIC, ControlKind::kGroupBox, u"ボリューム", 7, 39, 250, 86},
    {IDC_STATIC, ControlKind::kStatic, u"-", 66, 50, 8, 9, SS_CENTER},
    {IDC_STATIC, ControlKind::kStatic, u"+", 238, 50, 8, 9, SS_CENTER},
    {IDC_STATIC, ControlKind::kStatic, u"全体音量", 14, 62, 46, 9},
    {kMasterTrackbar, ControlKind::kTrackbar, u"", 64, 59, 186, 15, WS_TABSTOP},
    {IDC_STATIC, ControlKind::kStatic, u"BGM", 14, 78, 46, 9},
    {kBgmTrackbar, ControlKind::kTrackbar, u"", 64, 75, 186, 15, WS_TABSTOP},
    {kTestVoiceButton, ControlKind::kPushButton, u"ボイス", 12, 91, 46, 14, WS_TABSTOP},
    {kVoiceTrackbar, ControlKind::kTrackbar, u"", 64, 91, 186, 15, WS_TABSTOP},
    {kTestSeButton, ControlKind::kPushButton, u"効果音", 12, 107, 46, 14, WS_TABSTOP},
    {kSeTrackbar, ControlKind::kTrackbar, u"", 64, 107, 186, 15, WS_TABSTOP},
    {IDOK, ControlKind::kDefPushButton, u"OK", 207, 131, 50, 14, WS_TABSTOP},
};
constexpr DialogTemplate kTemplate{u"サウンド設定", 0, 0, 264, 152, 0, kDialogFont, kDialogPointSize, kControls};

// The levels of the volumes heard while the dialog runs: as if every switch were on.
Settings Audible(const Settings& settings) {
  Settings audible = settings;
  audible.EnableVoice = audible.EnableBgm = audible.EnableSe = 1;
  return audible;
}

// The volume of trackbar (0 master, 1 music, 2 voice, 3 effects) heard at once.
void ApplyVolume(int32_t trackbar, const Settings& copy) {
  const Settings audible = Audible(copy);
  switch (trackbar) {
    case 0:
      SetMasterVolume(ToAttenuation(MasterLevel(audible)));
      break;
    case 1:
      SetChannelLevel(kMusicChannel, MusicLevel(audible));
      break;
    case 2:
      SetChannelLevel(kVoiceChannel, VoiceLevel(audible));
      break;
    // Trackbar 3: the effects have two channels but one volume, so both are set.
    default:
      SetChannelLevel(kEffectChannel1, EffectLevel(audible));
      SetChannelLevel(kEffectChannel2, EffectLevel(audible));
      break;
  }
}

// The caller must keep trackbar within 0 to 3, as other numbers also lead to the effects volume.
// The pointer leads into copy and is good only as long as copy is.
uint8_t* VolumeOf(Settings& copy, int32_t trackbar) {
  switch (trackbar) {
    case 0: return &copy.MainVolume;
    case 1: return &copy.BgmVolume;
    case 2: return &copy.VoiceVolume;
    default: return &copy.SeVolume;
  }
}

void InitDialog(const Settings& copy, WindowHandle dialog) {
  CentreOverOwner(dialog);
  // CheckRadioButton clears the ids from the first to the last before it sets one, so the two ids
  // of a pair must stay next to each other.
  CheckRadioButton(dialog, kVoiceOnRadio, kVoiceOffRadio, copy.EnableVoice ? kVoiceOnRadio : kVoiceOffRadio);
  CheckRadioButton(dialog, kBgmOnRadio, kBgmOffRadio, copy.EnableBgm ? kBgmOnRadio : kBgmOffRadio);
  CheckRadioButton(dialog, kSeOnRadio, kSeOffRadio, copy.EnableSe ? kSeOnRadio : kSeOffRadio);
  const uint8_t volumes[] = {copy.MainVolume, copy.BgmVolume, copy.VoiceVolume, copy.SeVolume};
  for (int32_t i = 0; i < 4; ++i) {
    // The range packs the minimum into the low word and the maximum into the high word. It is set
    // before the position, which a trackbar limits to its range.
    SendDlgItemMessage(dialog, kMasterTrackbar + i, TBM_SETRANGE, 1, static_cast<intptr_t>(MakeWParam(0, kVolumeMax)));
    SendDlgItemMessage(dialog, kMasterTrackbar + i, TBM_SETPAGESIZE, 0, kVolumePage);
    SendDlgItemMessage(dialog, kMasterTrackbar + i, TBM_SETPOS, 1, volumes[i]);
  }
}

// Played even while voices are off, at the dialog's voice level.
void TestVoice(const Settings& copy) {
  StopStreamChannel(kVoiceChannel);
  // The live switch is turned on just for the start of the voice and then put back, so the test
  // leaves the player's setting as it was.
  const uint8_t enabled = g_settings.EnableVoice;
  g_settings.EnableVoice = 1;
  PlayBgmOrVoice(kVoiceChannel, kTestVoice, 1);
  g_settings.EnableVoice = enabled;
  // Set last, so that the slider's level holds whatever level the voice was started with.
  SetChannelLevel(kVoiceChannel, VoiceLevel(Audible(copy)));
}

// On the effect channel that no looping effect holds, at the dialog's effects level.
void TestEffect(const Settings& copy) {
  // A looping effect on the first channel plays on while the test takes the second; in other
  // states the test takes the first.
  const int32_t channel = g_se1State.state == kEffectLooping ? kEffectChannel2 : kEffectChannel1;
  StopStreamChannel(channel);
  PlaySe(channel, kTestEffect, 0);
  SetChannelLevel(channel, EffectLevel(Audible(copy)));
}

intptr_t SoundSettingsDialogProc(Settings& copy, WindowHandle dialog, uint32_t message, uintptr_t wParam,
                                 intptr_t lParam) {
  switch (message) {
    case WM_INITDIALOG:
      InitDialog(copy, dialog);
      return 1;
    case WM_HSCROLL: {
      // The slider ids run on from kMasterTrackbar, so 1054 - 1052 = 2 picks the voice volume.
      const int32_t trackbar = GetDlgCtrlID(reinterpret_cast<WindowHandle>(lParam)) - kMasterTrackbar;
      if (trackbar < 0 || trackbar > 3) return 0;
      // The new position is worked out from the volume in the copy, not read from the slider. The
      // copy is therefore current after each scroll, and OK need not fetch the volumes.
      uint8_t* volume = VolumeOf(copy, trackbar);
      *volume = static_cast<uint8_t>(ScrolledPosition(*volume, wParam, kVolumeMax, kVolumePage));
      ApplyVolume(trackbar, copy);
      return 1;
    }
    case WM_COMMAND:
      if (IsClick(wParam, kTestVoiceButton)) {
        TestVoice(copy);
        return 1;
      }
      if (IsClick(wParam, kTestSeButton)) {
        TestEffect(copy);
        return 1;
      }
      if (IsClick(wParam, IDOK)) {
        copy.EnableVoice = IsDlgButtonChecked(dialog, kVoiceOnRadio) ? 1 : 0;
        copy.EnableBgm = IsDlgButtonChecked(dialog, kBgmOnRadio) ? 1 : 0;
        copy.EnableSe = IsDlgButtonChecked(dialog, kSeOnRadio) ? 1 : 0;
        EndDialog(dialog, 1);
        return 1;
      }
      return EndOnCancel(dialog, wParam) ? 1 : 0;
    default:
      return 0;
  }
}

// The levels of the settings, with their switches, on every channel and the master.
void ApplySettingsLevels() {
  SetMasterVolume(ToAttenuation(MasterLevel(g_settings)));
  ApplyChannelVolumes();
}

}  // namespace

void SoundSettingsDialog() {
  // The sliders were heard without the switches: whatever happens, what stays is what the
  // settings kept say.
  struct LevelsOfTheSettings {
    // Runs when the function is left, after CopySettingsPart below, and so reads the settings that
    // were kept.
    ~LevelsOfTheSettings() { ApplySettingsLevels(); }
  } levels;
  Settings copy = g_settings;
  const intptr_t result = DialogBoxParam(
      kTemplate, g_hWnd,
      [&copy](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
        return SoundSettingsDialogProc(copy, dialog, message, wParam, lParam);
      },
      0);
  // A cancelled dialog gives -1, and the copy is dropped.
  if (result != -1) CopySettingsPart(copy, &g_settings);
}
