/*
 * Opens a modal dialog on the running scenario and lets its user look into the scenario and change
 * it. The page information is filled in once, when the dialog opens. After that each button click
 * goes through DebugWindowDialogProc to one handler, which reads the edit boxes afresh, so nothing
 * is remembered between clicks. Changes go into the shared variable table, or into the group's
 * debug jump fields; setting a jump also closes the dialog.
 */
#include "script/scr_gui/dialogs/debug_window_dialog.h"

#include <algorithm>
#include <string>

#include "lib/text_util.h"
#include "main/shell_globals.h"
#include "platform/format.h"
#include "script/scr_gui/dialogs/dialog_common.h"
#include "script/scr_gui/dialogs/list_dialogs.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/script_group_app.h"
#include "script/script_error.h"
#include "script/variables.h"

using namespace platform;

namespace {

constexpr size_t kVariableNameCapacity = 30;  // 29 characters
constexpr char16_t kNothing[] = u"-----";
constexpr char16_t kErrorCaption[] = u"エラー";

constexpr DialogControl kControls[] = {
    {IDC_STATIC, ControlKind::kGroupBox, u"変数", 7, 7, 200, 64},
    {IDC_STATIC, ControlKind::kStatic, u"変数名", 14, 20, 34, 9},
    {kVariableNameEdit, ControlKind::kEdit, u"", 50, 18, 96, 12, WS_TABSTOP},
    {kShowVariableButton, ControlKind::kPushButton, u"表示", 152, 17, 48, 14, WS_TABSTOP},
    {IDC_STATIC, ControlKind::kStatic, u"数値", 14, 36, 34, 9},
    {kVariableValueEdit, ControlKind::kEdit, u"", 50, 34, 96, 12, WS_TABSTOP | ES_NUMBER},
    {kChangeVariableButton, ControlKind::kPushButton, u"変更", 152, 33, 48, 14, WS_TABSTOP},
    {kVariableListButton, ControlKind::kPushButton, u"変数一覧", 14, 51, 70, 14, WS_TABSTOP},
    {kSceneFlagsButton, ControlKind::kPushButton, u"シーン再生フラグ", 90, 51, 80, 14, WS_TABSTOP},
    {IDC_STATIC, ControlKind::kGroupBox, u"ラベル", 7, 76, 200, 32},
    {IDC_STATIC, ControlKind::kStatic, u"ラベル名", 14, 90, 34, 9},
    {kLabelEdit, ControlKind::kEdit, u"", 50, 88, 96, 12, WS_TABSTOP},
    {kJumpButton, ControlKind::kPushButton, u"ジャンプ", 152, 87, 48, 14, WS_TABSTOP},
    {IDC_STATIC, ControlKind::kGroupBox, u"ページ情報", 7, 111, 200, 88},
    {IDC_STATIC, ControlKind::kStatic, u"行番号", 14, 123, 30, 9},
    {kLineInfo, ControlKind::kStatic, u"", 48, 123, 150, 9},
    {IDC_STATIC, ControlKind::kStatic, u".CHR", 14, 133, 30, 9},
    {kChrInfo, ControlKind::kStatic, u"", 48, 133, 150, 9},
    {IDC_STATIC, ControlKind::kStatic, u".GRP", 14, 143, 30, 9},
    {kGrpInfo, ControlKind::kStatic, u"", 48, 143, 150, 9},
    {IDC_STATIC, ControlKind::kStatic, u".CHL", 14, 153, 30, 9},
    {kChlInfo, ControlKind::kStatic, u"", 48, 153, 150, 9},
    {IDC_STATIC, ControlKind::kStatic, u".WAV", 14, 163, 30, 9},
    {kWavInfo, ControlKind::kStatic, u"", 48, 163, 150, 9},
    {IDC_STATIC, ControlKind::kStatic, u".S1", 14, 173, 30, 9},
    {kS1Info, ControlKind::kStatic, u"", 48, 173, 150, 9},
    {IDC_STATIC, ControlKind::kStatic, u".S2", 14, 183, 30, 9},
    {kS2Info, ControlKind::kStatic, u"", 48, 183, 150, 9},
    {IDCANCEL, ControlKind::kPushButton, u"閉じる", 157, 205, 50, 14, WS_TABSTOP},
};
constexpr DialogTemplate kTemplate{u"デバッグウィンドウ", 0, 0, 214, 226, 0, kDialogFont, kDialogPointSize, kControls};

// Names a sound effect only while it loops. In every other state the line shows the dashes, even
// if the record still has a name.
std::u16string EffectInfo(const SaveStateRecord& record) {
  return record.state == kEffectLooping ? RecordName(record) + u" (Loop)" : std::u16string(kNothing);
}

void ShowPageInformation(const ScriptStateGroup_App& group, WindowHandle dialog) {
  if (group.current) SetDlgItemText(dialog, kLineInfo, Format(u"%d", int32_t{group.current->line} - 1));
  // One background record feeds two lines, so at most one of them loses its dashes: a composite
  // picture is named under .GRP, a character picture under .CHR. Black and white are given as
  // words in place of a record name.
  std::u16string grp(kNothing), chr(kNothing);
  switch (g_bgState.state) {
    case kBackgroundBlack: grp = u"Black"; break;
    case kBackgroundWhite: grp = u"White"; break;
    case kBackgroundComposite: grp = RecordName(g_bgState); break;
    case kBackgroundCharacter: chr = RecordName(g_bgState); break;
    default: break;
  }
  SetDlgItemText(dialog, kGrpInfo, grp);
  SetDlgItemText(dialog, kChrInfo, chr);
  // Here a state of 0 means nothing to show; with any other value the record's name is given.
  SetDlgItemText(dialog, kChlInfo, g_chlState.state ? RecordName(g_chlState) : std::u16string(kNothing));
  SetDlgItemText(dialog, kWavInfo, g_bgmState.state ? RecordName(g_bgmState) : std::u16string(kNothing));
  SetDlgItemText(dialog, kS1Info, EffectInfo(g_se1State));
  SetDlgItemText(dialog, kS2Info, EffectInfo(g_se2State));
}

// Returns void, so that a handler can report and leave in one statement, "return Error(...)".
void Error(WindowHandle dialog, std::u16string_view text) { ShowMessageBox(dialog, text, kErrorCaption, MB_OK); }

void ShowVariable(WindowHandle dialog) {
  const std::u16string name = GetDlgItemText(dialog, kVariableNameEdit, kVariableNameCapacity);
  if (name.empty()) return Error(dialog, u"変数名を入力してください");
  // The search covers integer variables only, so a name that exists just as another type is
  // reported as not found.
  const TextScript::VariableRecord* variable =
      TextScript::FindVariable(TextScript::g_variableTable, TextScript::VariableRecord::kTypeInteger, name);
  if (!variable) return Error(dialog, u"変数がありません");
  // ES_NUMBER restricts typing, not text set from code, so a negative value is still shown with
  // its minus sign.
  SetDlgItemText(dialog, kVariableValueEdit, Format(u"%d", variable->value));
}

void ChangeVariable(WindowHandle dialog) {
  const std::u16string name = GetDlgItemText(dialog, kVariableNameEdit, kVariableNameCapacity);
  const std::u16string number = GetDlgItemText(dialog, kVariableValueEdit, kNumberCapacity);
  if (name.empty()) return Error(dialog, u"変数名を入力してください");
  if (number.empty()) return Error(dialog, u"数値を入力してください");
  // The question comes up only if the search fails, since && stops at the first false part. An
  // answer other than Yes leaves the table as it was; Yes falls through to the same SetVariable
  // call that changes an existing variable.
  if (!TextScript::FindVariable(TextScript::g_variableTable, TextScript::VariableRecord::kTypeInteger, name) &&
      ShowMessageBox(dialog, u"変数がありません。新たに現在の数値で追加しますか？", kErrorCaption, MB_YESNO) != IDYES)
    return;
  TextScript::SetVariable(TextScript::g_variableTable, name, WcsToLong(number));
  ShowMessageBox(dialog, u"変更しました", u"変数", MB_OK);
}

// Ends the dialog with 0 when the jump is set.
void Jump(ScriptStateGroup_App& group, WindowHandle dialog) {
  // The capacity is the size of group.debugLabel and counts the closing zero, so the label read
  // here fits into the array with its terminator.
  const std::u16string label = GetDlgItemText(dialog, kLabelEdit, ScriptStateGroup_App::kDebugLabelUnits);
  if (label.empty()) return Error(dialog, u"ラベル名を入力してください");
  // FindLabel can fail in two ways, by returning null or by throwing ScriptError2. Both are dealt
  // with before the group is touched, so a failed attempt leaves any earlier jump data unchanged
  // and the dialog open.
  TextScript::ScriptStateNode* target = nullptr;
  try {
    target = group.FindLabel(label);
  } catch (const TextScript::ScriptError2& error) {
    // A label with no page break in front of it: the script's error, and the game goes on as it was.
    return Error(dialog, error.Message());
  }
  if (!target) return Error(dialog, u"指定したラベルがありません");
  // The copy below writes no terminator, so the whole array is cleared first. Otherwise "AB"
  // stored over "ABCD" would still read "ABCD".
  std::fill(std::begin(group.debugLabel), std::end(group.debugLabel), u'\0');
  std::copy(label.begin(), label.end(), group.debugLabel);
  // Set once the label is complete, so the flag never stands beside a half-written name.
  group.debugJump = 1;
  EndDialog(dialog, 0);
}

// Returns 1 for a message it has dealt with and 0 to leave the message to the default handling.
// The group comes in by reference and must live as long as the dialog is open.
intptr_t DebugWindowDialogProc(ScriptStateGroup_App& group, WindowHandle dialog, uint32_t message, uintptr_t wParam) {
  switch (message) {
    case WM_INITDIALOG:
      CentreOverOwner(dialog);
      // Typing stops at the same length that Jump can read, so a long label is refused at the
      // keyboard and not cut short later.
      SendDlgItemMessage(dialog, kLabelEdit, EM_LIMITTEXT, ScriptStateGroup_App::kDebugLabelUnits - 1, 0);
      ShowPageInformation(group, dialog);
      return 1;
    case WM_COMMAND:
      // Edit boxes send WM_COMMAND as well, for instance on each change of their text. Those carry
      // other codes and end here.
      if (CommandCode(wParam) != BN_CLICKED) return 0;
      switch (CommandId(wParam)) {
        case kShowVariableButton: ShowVariable(dialog); return 1;
        case kChangeVariableButton: ChangeVariable(dialog); return 1;
        case kJumpButton: Jump(group, dialog); return 1;
        case kVariableListButton: VariableListDialog(dialog); return 1;
        case kSceneFlagsButton: SceneFlagListDialog(dialog, group); return 1;
        // Esc arrives as IDCANCEL too. The result -1 differs from the 0 of a jump, though
        // DebugWindowDialog ignores both.
        case IDCANCEL: EndDialog(dialog, -1); return 1;
        default: return 0;
      }
    default:
      return 0;
  }
}

}  // namespace

void DebugWindowDialog() {
  ScriptStateGroup_App* group = g_gameGroup;
  if (!group) return;
  DialogBoxParam(kTemplate, g_hWnd,
                 [group](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t) {
                   return DebugWindowDialogProc(*group, dialog, message, wParam);
                 },
                 0);
}
