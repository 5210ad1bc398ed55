// The dialog host: templates laid out in dialog units, the messages a procedure gets for what a
// person does, the control messages, and what a procedure throws.
#include "platform/dialog_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/frame_window.h"
#include "platform/input_devices.h"
#include "support/dialog_driver.h"
#include "support/window_driver.h"

namespace platform {
namespace {

using testing_support::DialogKey;
using testing_support::DialogScript;

// Ids stay within 16 bits because Record reads them back from the low word of wParam. The ids of
// one radio group are consecutive, since CheckRadioButton is given the first and last id of a
// range, such as kRadioA to kRadioB.
enum : int32_t {
  kEdit = 100,
  kNumber = 101,
  kUpDown = 102,
  kText = 103,
  kPicture = 104,
  kGroup = 105,
  kRadioA = 110,
  kRadioB = 111,
  kRadioC = 112,
  kRadioD = 113,
  kCheck = 120,
  kDropDown = 130,
  kNotifyingList = 140,
  kQuietList = 141,
  kVertical = 150,
  kHorizontal = 151,
  kPush = 160,
};

// Order matters here. kEdit is the first tab stop and kNumber the second, which the focus tests
// rely on, and kUpDown follows the number edit that the tests expect to be its buddy. WS_GROUP on
// kRadioA and on kRadioC starts two separate radio groups, so a click in one must leave the other
// alone.
constexpr DialogControl kAllKinds[] = {
    {kEdit, ControlKind::kEdit, u"", 10, 10, 60, 12, WS_TABSTOP},
    {kNumber, ControlKind::kEdit, u"", 10, 26, 50, 12, WS_TABSTOP | ES_NUMBER},
    {kUpDown, ControlKind::kUpDown, u"", 60, 26, 10, 12, UDS_SETBUDDYINT | UDS_ARROWKEYS},
    {IDC_STATIC, ControlKind::kStatic, u"ラベル", 90, 10, 40, 8},
    {kText, ControlKind::kStatic, u"", 90, 22, 40, 8, SS_RIGHT},
    {kPicture, ControlKind::kBitmap, u"", 140, 10, 30, 20, WS_BORDER},
    {kGroup, ControlKind::kGroupBox, u"グループ", 5, 45, 120, 40},
    {kRadioA, ControlKind::kRadioButton, u"A", 10, 55, 30, 10, WS_GROUP | WS_TABSTOP},
    {kRadioB, ControlKind::kRadioButton, u"B", 45, 55, 30, 10},
    {kRadioC, ControlKind::kRadioButton, u"C", 10, 70, 30, 10, WS_GROUP | WS_TABSTOP},
    {kRadioD, ControlKind::kRadioButton, u"D", 45, 70, 30, 10},
    {kCheck, ControlKind::kCheckBox, u"チェック", 130, 45, 50, 10, WS_TABSTOP},
    {kDropDown, ControlKind::kDropDownList, u"", 130, 60, 60, 60, WS_TABSTOP},
    {kNotifyingList, ControlKind::kListBox, u"", 5, 90, 80, 40, WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY},
    {kQuietList, ControlKind::kListBox, u"", 90, 90, 40, 40, WS_TABSTOP},
    {kVertical, ControlKind::kTrackbar, u"", 140, 90, 14, 60, WS_TABSTOP | TBS_VERT},
    {kHorizontal, ControlKind::kTrackbar, u"", 160, 90, 60, 14, WS_TABSTOP},
    {kPush, ControlKind::kPushButton, u"&Push", 80, 160, 40, 14, WS_TABSTOP},
    {IDOK, ControlKind::kDefPushButton, u"OK", 130, 160, 40, 14, WS_TABSTOP},
    {IDCANCEL, ControlKind::kPushButton, u"ｷｬﾝｾﾙ", 175, 160, 40, 14, WS_TABSTOP},
};
// The size of 230 by 180 is in dialog units and is repeated as plain numbers in the layout test,
// so the two must change together.
constexpr DialogTemplate kAllKindsDialog{u"全部", 0, 0, 230, 180, 0, u"ＭＳ Ｐゴシック", 9, kAllKinds};

// A script step pushes this mark when it starts, so entries before it were sent while the dialog
// was opening.
constexpr uint32_t kPolicyRan = 0xFFFF;  // a mark in the log, not a message

// A message cut down to what the expected lists compare. lParam is not kept, so a test that cares
// about it looks at it in its react function.
struct Sent {
  uint32_t message;
  int32_t id;  // of WM_COMMAND
  uint32_t code;

  // Memberwise equality lets whole logs be compared as vectors, which checks order and count as
  // well as content.
  bool operator==(const Sent&) const = default;
};

// GoogleTest prints a failed comparison through this operator. It sits in the namespace of Sent so
// that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Sent& sent) {
  return out << "{" << sent.message << ", " << sent.id << ", " << sent.code << "}";
}

Sent Command(int32_t id, uint32_t code) { return {WM_COMMAND, id, code}; }

Sent Record(uint32_t message, uintptr_t wParam) {
  // The cast to int16_t sign-extends the low word, so 0xFFFF is recorded as id -1 and not as
  // 65535.
  if (message == WM_COMMAND) return {message, static_cast<int16_t>(wParam & 0xFFFF), HighWord(wParam)};
  // The scroll code is in the low word. The thumb position in the high word is dropped, so a drag
  // to 200 is logged the same as a drag to 190, and the trackbar test checks the position
  // separately.
  if (message == WM_HSCROLL || message == WM_VSCROLL) return {message, 0, static_cast<uint32_t>(LowWord(wParam))};
  return {message, 0, 0};
}

// Records every message; OK and Cancel end the dialog with their id. react runs on each message
// and may answer it (a result other than -1).
DialogProc Recording(std::vector<Sent>* log,
                     std::function<intptr_t(WindowHandle, uint32_t, uintptr_t, intptr_t)> react = nullptr) {
  // log is held as a pointer and must outlive the dialog, while react is copied into the
  // procedure.
  return [log, react](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) -> intptr_t {
    // Font messages are neither logged nor shown to react, which keeps WM_INITDIALOG the first
    // entry in a log.
    if (message == WM_SETFONT) return 0;
    // Logging comes before react, so a message whose handler throws is still in the log. The
    // throwing tests look for it there.
    log->push_back(Record(message, wParam));
    if (react) {
      const intptr_t answer = react(dialog, message, wParam, lParam);
      // -1 means "not handled" here, so react cannot give -1 itself as the procedure's answer.
      if (answer != -1) return answer;
    }
    // A nonzero answer asks the dialog to place the first focus. A react that has set the focus
    // itself must answer 0 instead.
    if (message == WM_INITDIALOG) return 1;
    // The notification code is tested as well as the id, so a focus or selection notice does not
    // end the dialog.
    if (message == WM_COMMAND && HighWord(wParam) == BN_CLICKED) {
      const int32_t id = LowWord(wParam);
      if (id == IDOK || id == IDCANCEL) EndDialog(dialog, id);
    }
    return 0;
  };
}

// Only the pointer travels in lParam, so the text must stay alive for the length of the call.
intptr_t Text(const char16_t* text) { return reinterpret_cast<intptr_t>(text); }

// The state every test of the all-kinds dialog starts from.
intptr_t SetUpAllKinds(WindowHandle dialog) {
  // With a limit of 3, typing "abcdef" leaves "abc".
  SendDlgItemMessage(dialog, kEdit, EM_LIMITTEXT, 3, 0);
  // UDM_SETRANGE32 takes the minimum in wParam and the maximum in lParam, unlike UDM_SETRANGE,
  // which packs both into lParam with the maximum in the low word.
  SendDlgItemMessage(dialog, kUpDown, UDM_SETRANGE32, 0, 2047);
  // One below the maximum, so two clicks on the arrow show both a step and the stop at 2047.
  // UDS_SETBUDDYINT also writes the number into kNumber, so that edit does not start out empty.
  SendDlgItemMessage(dialog, kUpDown, UDM_SETPOS32, 0, 2046);
  // Each call unchecks the rest of its id range. Two calls are needed to leave one button checked
  // in both groups.
  CheckRadioButton(dialog, kRadioA, kRadioB, kRadioA);
  CheckRadioButton(dialog, kRadioC, kRadioD, kRadioC);
  // The three lines get indexes 0 to 2, so a line added later by a test gets index 3.
  for (const char16_t* line : {u"一", u"二", u"三"}) {
    SendDlgItemMessage(dialog, kNotifyingList, LB_ADDSTRING, 0, reinterpret_cast<intptr_t>(line));
    SendDlgItemMessage(dialog, kQuietList, LB_ADDSTRING, 0, reinterpret_cast<intptr_t>(line));
    SendDlgItemMessage(dialog, kDropDown, CB_ADDSTRING, 0, reinterpret_cast<intptr_t>(line));
  }
  for (int32_t id : {kVertical, kHorizontal}) {
    // TBM_SETRANGE wants the minimum in the low word and the maximum in the high word, here 0 and
    // 255.
    SendDlgItemMessage(dialog, id, TBM_SETRANGE, 1, static_cast<intptr_t>(MakeWParam(0, 255)));
    // A page of 16 from the starting position of 100 gives the 84 and 116 that the page cases
    // expect.
    SendDlgItemMessage(dialog, id, TBM_SETPAGESIZE, 0, 16);
    SendDlgItemMessage(dialog, id, TBM_SETPOS, 1, 100);
  }
  // Returned through react, -1 lets Recording answer WM_INITDIALOG with 1, so the focus goes to
  // kEdit.
  return -1;
}

// log_ is filled by the dialog procedure and read by the step that RunAllKinds runs, both within
// the same DialogBoxParam call.
class DialogHostTest : public testing::Test {
 protected:
  // Runs once before the first test of the suite, not before each test.
  static void SetUpTestSuite() { EnsureGuiApplication(); }

  // Opens the all-kinds dialog, runs step on it with a clean log, and returns the result.
  intptr_t RunAllKinds(const std::function<void(WindowHandle)>& step) {
    // The script has to exist before DialogBoxParam is called, because that call returns only
    // after the dialog has ended and the step runs inside it.
    DialogScript script({[&](WindowHandle dialog) {
      // Drops WM_INITDIALOG and the first EN_SETFOCUS, so the step sees just the messages its own
      // actions cause.
      log_.clear();
      step(dialog);
    }});
    return DialogBoxParam(kAllKindsDialog, nullptr,
                          Recording(&log_, [](WindowHandle dialog, uint32_t message, uintptr_t, intptr_t) {
                            // Set-up happens inside WM_INITDIALOG, when the controls exist but the
                            // first focus has not been given. Both branches yield -1, which leaves
                            // the answers to Recording.
                            return message == WM_INITDIALOG ? SetUpAllKinds(dialog) : -1;
                          }),
                          0);
  }

  std::vector<Sent> log_;
};

TEST_F(DialogHostTest, ControlsLieWhereTheTemplatePutsThemInTheFontsDialogUnits) {
  RunAllKinds([](WindowHandle dialog) {
    const DialogBaseUnits units = GetDialogBaseUnits(dialog);
    // The 9-point dialog font is about 12 pixels high with letters about 6 wide.
    EXPECT_GE(units.x, 5);
    EXPECT_LE(units.x, 8);
    EXPECT_GE(units.y, 11);
    EXPECT_LE(units.y, 16);
    // The template gives the size of the client area, so the caption and frame must not be
    // counted. With base units of 6 by 12, a quarter and an eighth of which make one dialog unit,
    // 230 by 180 becomes 345 by 270 pixels.
    const RECT client = GetClientArea(dialog);
    EXPECT_EQ(client.right, DialogUnitsToPixelsX(units, 230));
    EXPECT_EQ(client.bottom, DialogUnitsToPixelsY(units, 180));
    // GetWindowRect answers in screen coordinates and the template in client ones, so the client
    // origin is subtracted from each edge.
    const POINT origin = ClientToScreen(dialog, {0, 0});
    for (const DialogControl& control : kAllKinds) {
      // IDC_STATIC is the id for labels nobody looks up, so it does not identify one control.
      if (control.id == IDC_STATIC) continue;
      const RECT want = DialogRectToPixels(units, control.x, control.y, control.cx, control.cy);
      const RECT got = GetWindowRect(GetDlgItem(dialog, control.id));
      EXPECT_EQ(got.left - origin.x, want.left) << control.id;
      EXPECT_EQ(got.top - origin.y, want.top) << control.id;
      EXPECT_EQ(got.right - origin.x, want.right) << control.id;
      // The template height of a drop-down list covers its opened list too, so the closed control
      // ends above that bottom edge.
      if (control.kind == ControlKind::kDropDownList)
        EXPECT_LT(got.bottom - origin.y, want.bottom) << "a closed drop-down list is one line high";
      else
        EXPECT_EQ(got.bottom - origin.y, want.bottom) << control.id;
    }
  });
}

TEST_F(DialogHostTest, OpeningSendsInitDialogThenGivesTheFirstTabStopTheFocus) {
  std::vector<Sent> log;
  intptr_t initParam = 0;
  uintptr_t focusOffered = 0;
  DialogScript script({[&](WindowHandle dialog) {
    // wParam of WM_INITDIALOG names the control about to get the focus, and the step confirms that
    // the same control then received it.
    EXPECT_EQ(focusOffered, reinterpret_cast<uintptr_t>(GetDlgItem(dialog, kEdit)));
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kEdit));
    log.push_back({kPolicyRan, 0, 0});
  }});
  DialogBoxParam(kAllKindsDialog, nullptr,
                 Recording(&log,
                           [&](WindowHandle, uint32_t message, uintptr_t wParam, intptr_t lParam) -> intptr_t {
                             if (message == WM_INITDIALOG) {
                               focusOffered = wParam;
                               initParam = lParam;
                             }
                             // -1 leaves the answer to Recording, which returns 1 and so accepts
                             // the focus offered.
                             return -1;
                           }),
                 1234);
  EXPECT_EQ(initParam, 1234);
  // ASSERT stops the test here if the log is short, so the indexes below stay in range.
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], (Sent{WM_INITDIALOG, 0, 0}));
  EXPECT_EQ(log[1], Command(kEdit, EN_SETFOCUS));
  EXPECT_EQ(log[2], (Sent{kPolicyRan, 0, 0}));
}

TEST_F(DialogHostTest, AProcedureThatSetsTheFocusOnOpeningKeepsIt) {
  std::vector<Sent> log;
  DialogScript script({[&](WindowHandle dialog) {
    // The focus is checked once the dialog is running, to show that opening did not move it back
    // to kEdit.
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kNumber));
    log.push_back({kPolicyRan, 0, 0});
  }});
  DialogBoxParam(kAllKindsDialog, nullptr,
                 Recording(&log,
                           [](WindowHandle dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
                             if (message != WM_INITDIALOG) return -1;
                             SetFocus(GetDlgItem(dialog, kNumber));
                             // 0 says that the procedure has placed the focus. Answering 1 would
                             // hand it to the default control.
                             return 0;
                           }),
                 0);
  const std::vector<Sent> want = {{WM_INITDIALOG, 0, 0}, Command(kNumber, EN_SETFOCUS), {kPolicyRan, 0, 0}};
  // Closing the dialog adds more messages, so just the first three are compared. The min keeps the
  // end iterator valid when the log is shorter. The list holds no kEdit entry, so the focus never
  // passed through that edit.
  EXPECT_EQ(std::vector<Sent>(log.begin(), log.begin() + std::min<size_t>(log.size(), 3)), want);
}

TEST_F(DialogHostTest, TheFirstFocusGoesToTheFirstTabStopLeftAfterOpening) {
  std::vector<Sent> log;
  DialogScript script({[&](WindowHandle dialog) {
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, kNumber));
    log.push_back({kPolicyRan, 0, 0});
  }});
  DialogBoxParam(kAllKindsDialog, nullptr,
                 Recording(&log,
                           [](WindowHandle dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
                             // kEdit was the candidate before the procedure ran. Disabling it here
                             // means the choice has to be made again after WM_INITDIALOG, which
                             // gives kNumber.
                             if (message == WM_INITDIALOG) EnableWindow(GetDlgItem(dialog, kEdit), false);
                             return -1;
                           }),
                 0);
  const std::vector<Sent> want = {{WM_INITDIALOG, 0, 0}, Command(kNumber, EN_SETFOCUS), {kPolicyRan, 0, 0}};
  EXPECT_EQ(std::vector<Sent>(log.begin(), log.begin() + std::min<size_t>(log.size(), 3)), want);
}

// What a person's action on the all-kinds dialog sends, and what the controls hold afterwards.
struct ActionCase {
  const char* name;
  std::function<void(WindowHandle)> act;
  // The complete log of the action in order, so an extra message fails the case just as a missing
  // one does.
  std::vector<Sent> sent;
  // May be null, as it is for the cases that press OK or Cancel and so have already ended the
  // dialog.
  std::function<void(WindowHandle)> check;
};

TEST_F(DialogHostTest, APersonsActionsBecomeTheProceduresMessages) {
  using namespace testing_support;
  // A fresh dialog is opened for each case, so they all start with the focus in kEdit. Where an
  // action moves it away, the list begins with EN_KILLFOCUS. Buttons and lists are expected to say
  // nothing about gaining the focus.
  const ActionCase cases[] = {
      {"a click on a button takes the focus from the edit, then clicks",
       [](WindowHandle d) { ClickItem(d, kPush); },
       {Command(kEdit, EN_KILLFOCUS), Command(kPush, BN_CLICKED)},
       [](WindowHandle d) { EXPECT_EQ(GetFocus(), GetDlgItem(d, kPush)); }},
      {"a disabled button tells nothing",
       [](WindowHandle d) {
         // The focus must also stay where it is: a kill-focus notice from kEdit would make the
         // expected empty list fail.
         EnableWindow(GetDlgItem(d, kPush), false);
         ClickItem(d, kPush);
       },
       {},
       [](WindowHandle d) { EXPECT_FALSE(IsWindowEnabled(GetDlgItem(d, kPush))); }},
      {"a radio button unchecks the others of its group only",
       [](WindowHandle d) { ClickItem(d, kRadioB); },
       {Command(kEdit, EN_KILLFOCUS), Command(kRadioB, BN_CLICKED)},
       [](WindowHandle d) {
         EXPECT_EQ(IsDlgButtonChecked(d, kRadioA), BST_UNCHECKED);
         EXPECT_EQ(IsDlgButtonChecked(d, kRadioB), BST_CHECKED);
         // kRadioC was checked by the set-up, and the WS_GROUP on it shields it from clicks on A
         // and B.
         EXPECT_EQ(IsDlgButtonChecked(d, kRadioC), BST_CHECKED);
       }},
      {"a check box ticks itself",
       [](WindowHandle d) { ClickItem(d, kCheck); },
       {Command(kEdit, EN_KILLFOCUS), Command(kCheck, BN_CLICKED)},
       [](WindowHandle d) { EXPECT_EQ(IsDlgButtonChecked(d, kCheck), BST_CHECKED); }},
      {"typing stops at the edit's limit",
       [](WindowHandle d) { TypeText(d, kEdit, u"abcdef"); },
       {},
       [](WindowHandle d) { EXPECT_EQ(GetDlgItemText(d, kEdit, 64), u"abc"); }},
      {"Japanese from the input method goes in, cut at the limit",
       [](WindowHandle d) { CommitInput(d, kEdit, u"山田花子"); },
       {},
       [](WindowHandle d) { EXPECT_EQ(GetDlgItemText(d, kEdit, 64), u"山田花"); }},
      {"a number edit takes digits only",
       [](WindowHandle d) {
         // Set-up left the up-down's 2046 in this edit, so it is emptied to let the typed digits
         // stand alone.
         SetDlgItemText(d, kNumber, u"");
         TypeText(d, kNumber, u"a1b2");
       },
       {Command(kEdit, EN_KILLFOCUS), Command(kNumber, EN_SETFOCUS)},
       [](WindowHandle d) { EXPECT_EQ(GetDlgItemText(d, kNumber, 64), u"12"); }},
      {"a list box tells of a click and a double click",
       [](WindowHandle d) {
         ClickListItem(d, kNotifyingList, 1);
         DoubleClickListItem(d, kNotifyingList, 2);
       },
       {Command(kEdit, EN_KILLFOCUS), Command(kNotifyingList, LBN_SELCHANGE), Command(kNotifyingList, LBN_SELCHANGE),
        Command(kNotifyingList, LBN_DBLCLK)},
       [](WindowHandle d) { EXPECT_EQ(SendDlgItemMessage(d, kNotifyingList, LB_GETCURSEL, 0, 0), 2); }},
      {"a list box without LBS_NOTIFY tells nothing",
       [](WindowHandle d) { DoubleClickListItem(d, kQuietList, 1); },
       {Command(kEdit, EN_KILLFOCUS)},
       [](WindowHandle d) { EXPECT_EQ(SendDlgItemMessage(d, kQuietList, LB_GETCURSEL, 0, 0), 1); }},
      {"a drop-down list's text is its chosen line",
       [](WindowHandle d) { ChooseDropDownLine(d, kDropDown, 2); },
       {Command(kEdit, EN_KILLFOCUS)},
       [](WindowHandle d) {
         EXPECT_EQ(SendDlgItemMessage(d, kDropDown, CB_GETCURSEL, 0, 0), 2);
         EXPECT_EQ(GetDlgItemText(d, kDropDown, 64), u"三");
       }},
      {"the up-down's arrow writes its number into its buddy and stops at the range's end",
       [](WindowHandle d) {
         // The first click goes from 2046 to 2047, and the second must neither pass the maximum
         // nor wrap to 0. The arrows do not take the focus, so no message is expected.
         ClickUpDownArrow(d, kUpDown, true);
         ClickUpDownArrow(d, kUpDown, true);
       },
       {},
       [](WindowHandle d) {
         EXPECT_EQ(GetDlgItemText(d, kNumber, 64), u"2047");
         EXPECT_EQ(SendDlgItemMessage(d, kUpDown, UDM_GETPOS32, 0, 0), 2047);
       }},
      {"Enter in an edit presses the default button",
       [](WindowHandle d) { PressDialogKey(d, DialogKey::kEnter); },
       {Command(IDOK, BN_CLICKED)},
       nullptr},
      {"Enter on a push button presses that one",
       [](WindowHandle d) {
         // The focus first moves from kEdit to the button, and then Enter presses that button and
         // not the default OK.
         PressKeyOn(d, kPush, DialogKey::kEnter);
       },
       {Command(kEdit, EN_KILLFOCUS), Command(kPush, BN_CLICKED)},
       nullptr},
      {"Esc is Cancel", [](WindowHandle d) { PressDialogKey(d, DialogKey::kEscape); }, {Command(IDCANCEL, BN_CLICKED)},
       nullptr},
      {"the close box asks, then is Cancel", [](WindowHandle d) { CloseDialogBox(d); },
       {{WM_CLOSE, 0, 0}, Command(IDCANCEL, BN_CLICKED)}, nullptr},
      {"the procedure's SetFocus moves the focus at once",
       [](WindowHandle d) { EXPECT_EQ(SetFocus(GetDlgItem(d, kNumber)), GetDlgItem(d, kEdit)); },
       {Command(kEdit, EN_KILLFOCUS), Command(kNumber, EN_SETFOCUS)},
       [](WindowHandle d) { EXPECT_EQ(GetFocus(), GetDlgItem(d, kNumber)); }},
  };
  for (const ActionCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Sent> sent;
    RunAllKinds([&](WindowHandle dialog) {
      c.act(dialog);
      // Copied before check runs, so messages caused by the checks or by closing the dialog stay
      // out of the comparison.
      sent = log_;
      if (c.check) c.check(dialog);
    });
    EXPECT_EQ(sent, c.sent);
  }
}

TEST_F(DialogHostTest, ListsAndDropDownListsAnswerAsWindowsDoes) {
  RunAllKinds([](WindowHandle d) {
    EXPECT_EQ(SendDlgItemMessage(d, kQuietList, LB_GETCOUNT, 0, 0), 3);
    // LB_ADDSTRING answers with the new line's index, 3 after the three lines from the set-up.
    // Adding does not select it, as the next line shows.
    EXPECT_EQ(SendDlgItemMessage(d, kQuietList, LB_ADDSTRING, 0, Text(u"四番")), 3);
    EXPECT_EQ(SendDlgItemMessage(d, kQuietList, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendDlgItemMessage(d, kQuietList, LB_SETCURSEL, 3, 0), 3);
    // Lengths are in characters without the terminating NUL, so the two-character line gives 2
    // here and from LB_GETTEXT.
    EXPECT_EQ(SendDlgItemMessage(d, kQuietList, LB_GETTEXTLEN, 3, 0), 2);
    char16_t line[8] = {};
    EXPECT_EQ(SendDlgItemMessage(d, kQuietList, LB_GETTEXT, 3, reinterpret_cast<intptr_t>(line)), 2);
    EXPECT_EQ(std::u16string(line), u"四番");
    EXPECT_EQ(SendDlgItemMessage(d, kQuietList, LB_SETCURSEL, 9, 0), LB_ERR);
    // LB_ERR is the normal answer when clearing, not a sign of failure, so the selection is read
    // back to tell.
    EXPECT_EQ(SendDlgItemMessage(d, kQuietList, LB_SETCURSEL, static_cast<uintptr_t>(-1), 0), LB_ERR);
    EXPECT_EQ(SendDlgItemMessage(d, kQuietList, LB_GETCURSEL, 0, 0), LB_ERR) << "-1 clears the selection";
    SendDlgItemMessage(d, kQuietList, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendDlgItemMessage(d, kQuietList, LB_GETCOUNT, 0, 0), 0);

    SendDlgItemMessage(d, kDropDown, CB_ADDSTRING, 0, Text(u"Ipa Gothic"));
    SendDlgItemMessage(d, kDropDown, CB_ADDSTRING, 0, Text(u"IPA gothic"));
    const uintptr_t all = static_cast<uintptr_t>(-1);
    EXPECT_EQ(SendDlgItemMessage(d, kDropDown, CB_FINDSTRINGEXACT, all, Text(u"ipa GOTHIC")), 3);
    EXPECT_EQ(SendDlgItemMessage(d, kDropDown, CB_FINDSTRINGEXACT, 3, Text(u"ipa GOTHIC")), 4);
    EXPECT_EQ(SendDlgItemMessage(d, kDropDown, CB_FINDSTRINGEXACT, 4, Text(u"ipa GOTHIC")), 3) << "rounds";
    // A prefix is not enough: the whole line has to match.
    EXPECT_EQ(SendDlgItemMessage(d, kDropDown, CB_FINDSTRINGEXACT, all, Text(u"IPA")), CB_ERR);
    EXPECT_EQ(SendDlgItemMessage(d, kDropDown, CB_GETCURSEL, 0, 0), CB_ERR);
    EXPECT_EQ(GetDlgItemText(d, kDropDown, 64), u"");
    EXPECT_EQ(SendDlgItemMessage(d, kDropDown, CB_SETCURSEL, 4, 0), 4);
    // Room for 4 characters includes the NUL, so "IPA gothic" is cut to its first three.
    EXPECT_EQ(GetDlgItemText(d, kDropDown, 4), u"IPA");
    EXPECT_EQ(SendDlgItemMessage(d, kDropDown, CB_SETCURSEL, static_cast<uintptr_t>(-1), 0), CB_ERR);
    EXPECT_EQ(GetDlgItemText(d, kDropDown, 64), u"");
  });
}

TEST_F(DialogHostTest, AnEditKeepsALongerTextItWasGivenButTakesNoMoreTyping) {
  RunAllKinds([](WindowHandle d) {
    // The limit of 3 applies to typing and not to text set by the program, so all six characters
    // stay.
    SetDlgItemText(d, kEdit, u"abcdef");
    EXPECT_EQ(GetDlgItemText(d, kEdit, 64), u"abcdef");
    EXPECT_EQ(GetDlgItemText(d, kEdit, 4), u"abc") << "at most maxCount - 1 characters";
    // The text is already over the limit, so the key is refused and the existing text is not
    // shortened.
    testing_support::TypeText(d, kEdit, u"g");
    EXPECT_EQ(GetDlgItemText(d, kEdit, 64), u"abcdef");
    SetDlgItemText(d, kEdit, u"a");
    // One character is present, so "b" and "c" fit and "def" is refused.
    testing_support::TypeText(d, kEdit, u"bcdef");
    EXPECT_EQ(GetDlgItemText(d, kEdit, 64), u"abc");
  });
}

TEST_F(DialogHostTest, AnUpDownReadsItsBuddysNumber) {
  RunAllKinds([](WindowHandle d) {
    // The position held was 2046. Reading it must look at the buddy's text again to give 7.
    SetDlgItemText(d, kNumber, u"7");
    // Starts at -1 so that a 0 afterwards proves the up-down wrote its success here.
    int32_t error = -1;
    EXPECT_EQ(SendDlgItemMessage(d, kUpDown, UDM_GETPOS32, 0, reinterpret_cast<intptr_t>(&error)), 7);
    EXPECT_EQ(error, 0);
    testing_support::ClickUpDownArrow(d, kUpDown, false);
    EXPECT_EQ(GetDlgItemText(d, kNumber, 64), u"6");
    testing_support::PressKeyOn(d, kNumber, DialogKey::kUp);
    EXPECT_EQ(GetDlgItemText(d, kNumber, 64), u"7") << "the arrow keys in the buddy step it";
    SetDlgItemText(d, kNumber, u"");
    // An empty buddy holds no number, which UDM_GETPOS reports with a nonzero high word.
    EXPECT_EQ(HighWord(static_cast<uintptr_t>(SendDlgItemMessage(d, kUpDown, UDM_GETPOS, 0, 0))), 1u);
    SendDlgItemMessage(d, kUpDown, UDM_SETRANGE, 0, static_cast<intptr_t>(MakeWParam(10, 20)));  // max 10, min 20
    // The answer is the previous position. It is still 7, because neither the empty text nor the
    // new range changed it.
    EXPECT_EQ(SendDlgItemMessage(d, kUpDown, UDM_SETPOS, 0, 15), 7);
    // Up moves toward the maximum. With the range reversed the maximum is 10, so one step from 15
    // gives 14.
    testing_support::ClickUpDownArrow(d, kUpDown, true);
    EXPECT_EQ(GetDlgItemText(d, kNumber, 64), u"14") << "up goes toward the maximum, even below the minimum";
  });
}

TEST_F(DialogHostTest, TextsCaptionsAndPictures) {
  RunAllKinds([](WindowHandle d) {
    EXPECT_TRUE(SetDlgItemText(d, kText, u"テキスト"));
    EXPECT_EQ(GetDlgItemText(d, kText, 64), u"テキスト");
    EXPECT_EQ(GetDlgItemText(d, kGroup, 64), u"グループ");
    EXPECT_EQ(GetDlgItemText(d, kPush, 64), u"&Push");
    EXPECT_EQ(GetWindowText(d), u"全部");
    EXPECT_TRUE(SetWindowText(d, u"題"));
    EXPECT_EQ(GetWindowText(d), u"題");
    EXPECT_EQ(GetWindowText(GetDlgItem(d, kText)), u"テキスト");
    // An unknown id is reported by false or a null handle, and nothing is created for it.
    EXPECT_FALSE(SetDlgItemText(d, 999, u"x"));
    EXPECT_EQ(GetDlgItem(d, 999), nullptr);
    EXPECT_EQ(GetDlgCtrlID(GetDlgItem(d, kPicture)), kPicture);
    EXPECT_EQ(GetParent(GetDlgItem(d, kPicture)), d);

    // ShowWindow answers whether the window was visible before: true when hiding it, false when
    // showing it again.
    EXPECT_TRUE(ShowWindow(GetDlgItem(d, kPush), SW_HIDE));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(d, kPush)));
    EXPECT_FALSE(ShowWindow(GetDlgItem(d, kPush), SW_SHOW));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(d, kPush)));

    // The picture's client area lies inside its one-pixel border.
    const RECT outer = GetWindowRect(GetDlgItem(d, kPicture));
    const RECT client = GetClientArea(GetDlgItem(d, kPicture));
    EXPECT_EQ(client.right, outer.right - outer.left - 2);
    EXPECT_EQ(client.bottom, outer.bottom - outer.top - 2);

    // 24 bits, rows bottom-up and padded to 4 bytes: 2 x 2 pixels, the lower row first.
    const uint8_t bottomUp[] = {0x30, 0x20, 0x10, 0x00, 0x00, 0xFF, 0, 0,  // (0,1) (1,1)
                                0xFF, 0x00, 0x00, 0x01, 0x02, 0x03, 0, 0};  // (0,0) (1,0)
    // The start pointer is the upper row, which is stored last, and the stride of -8 steps back to
    // the lower one. A row is 2 pixels of 3 bytes, 6 in all, padded to 8.
    const DialogBitmap bitmap{2, 2, 24, bottomUp + 8, -8};
    SendDlgItemMessage(d, kPicture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<intptr_t>(&bitmap));
    EXPECT_EQ(GetDlgItemPixel(d, kPicture, 0, 0), 0x0000FFu);
    // Bytes are stored blue, green, red, so 01 02 03 reads as 0x030201.
    EXPECT_EQ(GetDlgItemPixel(d, kPicture, 1, 0), 0x030201u);
    EXPECT_EQ(GetDlgItemPixel(d, kPicture, 0, 1), 0x102030u);
    EXPECT_EQ(GetDlgItemPixel(d, kPicture, 1, 1), 0xFF0000u);
    // Column 2 is past the bitmap's two columns, so nothing is drawn there and it reads as 0.
    EXPECT_EQ(GetDlgItemPixel(d, kPicture, 2, 0), 0u);
    const uint8_t topDown[] = {1, 2, 3, 0};
    // A positive stride means the rows run from the top down. At 32 bits the fourth byte of a
    // pixel does not show in the colour read.
    const DialogBitmap small{1, 1, 32, topDown, 4};
    SendDlgItemMessage(d, kPicture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<intptr_t>(&small));
    EXPECT_EQ(GetDlgItemPixel(d, kPicture, 0, 0), 0x030201u);
    // This pixel held 0x030201 in the previous image, so a 0 shows that the larger picture was
    // fully replaced.
    EXPECT_EQ(GetDlgItemPixel(d, kPicture, 1, 0), 0u);

    // A control font may go while a control shows it.
    FontHandle font = CreateControlFont(u"ＭＳ ゴシック", 16, 400, true);
    SendDlgItemMessage(d, kQuietList, WM_SETFONT, reinterpret_cast<uintptr_t>(font), 1);
    DeleteControlFont(font);
    EXPECT_EQ(SendDlgItemMessage(d, kQuietList, LB_GETCOUNT, 0, 0), 3);
  });
}

// Trackbars: what each key, wheel turn, click and drag sends, with the position it leaves.
struct ScrollCase {
  const char* name;
  int32_t id;
  std::function<void(WindowHandle)> act;
  std::vector<Sent> sent;
  int32_t position;  // -1: the one the thumb was dragged to
};

TEST_F(DialogHostTest, TrackbarsSendTheWindowsScrollCodes) {
  using namespace testing_support;
  // Builds an action that moves the focus to the trackbar and presses a key. The id and key are
  // captured by value because the lambda runs after this call has returned.
  auto key = [](int32_t id, DialogKey k) { return [id, k](WindowHandle d) { PressKeyOn(d, id, k); }; };
  // The message follows the trackbar's direction: WM_VSCROLL for one with TBS_VERT and WM_HSCROLL
  // otherwise, while the codes are the same for both.
  const Sent vLineUp{WM_VSCROLL, 0, TB_LINEUP}, vEnd{WM_VSCROLL, 0, TB_ENDTRACK};
  auto v = [](uint16_t code) { return Sent{WM_VSCROLL, 0, code}; };
  auto h = [](uint16_t code) { return Sent{WM_HSCROLL, 0, code}; };
  const ScrollCase cases[] = {
      {"up on a vertical trackbar goes toward its minimum", kVertical, key(kVertical, DialogKey::kUp),
       {Command(kEdit, EN_KILLFOCUS), vLineUp, vEnd}, 99},
      {"down", kVertical, key(kVertical, DialogKey::kDown), {Command(kEdit, EN_KILLFOCUS), v(TB_LINEDOWN), vEnd}, 101},
      {"left is line up too", kVertical, key(kVertical, DialogKey::kLeft),
       {Command(kEdit, EN_KILLFOCUS), vLineUp, vEnd}, 99},
      {"page up", kVertical, key(kVertical, DialogKey::kPageUp), {Command(kEdit, EN_KILLFOCUS), v(TB_PAGEUP), vEnd}, 84},
      {"page down", kVertical, key(kVertical, DialogKey::kPageDown),
       {Command(kEdit, EN_KILLFOCUS), v(TB_PAGEDOWN), vEnd}, 116},
      {"home is the top, the minimum", kVertical, key(kVertical, DialogKey::kHome),
       {Command(kEdit, EN_KILLFOCUS), v(TB_TOP), vEnd}, 0},
      {"end is the bottom", kVertical, key(kVertical, DialogKey::kEnd), {Command(kEdit, EN_KILLFOCUS), v(TB_BOTTOM), vEnd},
       255},
      {"a key at the end already moves nothing and only ends the track", kVertical,
       [](WindowHandle d) {
         // Setting the position by message sends no scroll notice, so the log holds only what the
         // key causes. At the minimum that is the end of the track alone.
         SendDlgItemMessage(d, kVertical, TBM_SETPOS, 1, 0);
         PressKeyOn(d, kVertical, DialogKey::kUp);
       },
       {Command(kEdit, EN_KILLFOCUS), vEnd}, 0},
      {"a click above the thumb is page up: the minimum is at the top", kVertical,
       [](WindowHandle d) { ClickTrackbarChannel(d, kVertical, true); },
       {Command(kEdit, EN_KILLFOCUS), v(TB_PAGEUP), vEnd}, 84},
      {"a click below it is page down", kVertical, [](WindowHandle d) { ClickTrackbarChannel(d, kVertical, false); },
       {Command(kEdit, EN_KILLFOCUS), v(TB_PAGEDOWN), vEnd}, 116},
      {"the wheel turned away is line up", kVertical, [](WindowHandle d) { TurnTrackbarWheel(d, kVertical, 120); },
       {vLineUp}, 99},
      {"two notches at once are two lines", kVertical, [](WindowHandle d) { TurnTrackbarWheel(d, kVertical, -240); },
       {v(TB_LINEDOWN), v(TB_LINEDOWN)}, 102},
      {"half notches add up to a line", kVertical,
       [](WindowHandle d) {
         // A notch is 120, so the first 60 sends nothing and the second completes one line. The
         // wheel neither moves the focus nor ends a track, so the list has no other entries.
         TurnTrackbarWheel(d, kVertical, 60);
         TurnTrackbarWheel(d, kVertical, 60);
       },
       {vLineUp}, 99},
      {"dragging the thumb tracks, then sets the position", kVertical,
       [](WindowHandle d) { DragTrackbarThumb(d, kVertical, 200); },
       {Command(kEdit, EN_KILLFOCUS), v(TB_THUMBTRACK), v(TB_THUMBPOSITION), vEnd}, -1},
      {"a horizontal trackbar scrolls sideways: left is line up", kHorizontal, key(kHorizontal, DialogKey::kLeft),
       {Command(kEdit, EN_KILLFOCUS), h(TB_LINEUP), h(TB_ENDTRACK)}, 99},
      {"right is line down", kHorizontal, key(kHorizontal, DialogKey::kRight),
       {Command(kEdit, EN_KILLFOCUS), h(TB_LINEDOWN), h(TB_ENDTRACK)}, 101},
      {"a click left of its thumb is page up", kHorizontal,
       [](WindowHandle d) { ClickTrackbarChannel(d, kHorizontal, true); },
       {Command(kEdit, EN_KILLFOCUS), h(TB_PAGEUP), h(TB_ENDTRACK)}, 84},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Sent> sent;
    std::vector<int32_t> positions;  // the scroll message's own, for the thumb codes
    int32_t position = 0;
    // The dialog is opened directly and not through RunAllKinds, because the procedure must
    // inspect wParam and lParam of the scroll messages as they arrive.
    DialogScript script({[&](WindowHandle dialog) {
      c.act(dialog);
      // Read before EndDialog, while the trackbar still exists.
      position = static_cast<int32_t>(SendDlgItemMessage(dialog, c.id, TBM_GETPOS, 0, 0));
      EndDialog(dialog, 0);
    }});
    DialogBoxParam(kAllKindsDialog, nullptr,
                   Recording(&sent,
                             [&](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
                               if (message == WM_INITDIALOG) return SetUpAllKinds(dialog);
                               if (message == WM_HSCROLL || message == WM_VSCROLL) {
                                 // A scroll message carries no control id, so lParam's window
                                 // handle is the only way to tell which trackbar sent it.
                                 EXPECT_EQ(lParam, reinterpret_cast<intptr_t>(GetDlgItem(dialog, c.id)));
                                 const int32_t code = LowWord(wParam);
                                 if (code == TB_THUMBTRACK || code == TB_THUMBPOSITION) {
                                   // For the thumb codes the high word carries the position, and
                                   // the trackbar must already report the same one when the
                                   // message arrives.
                                   EXPECT_EQ(static_cast<intptr_t>(HighWord(wParam)),
                                             SendDlgItemMessage(dialog, c.id, TBM_GETPOS, 0, 0));
                                 }
                               }
                               // Spelled as intptr_t so that both return statements give the
                               // lambda the same deduced type.
                               return intptr_t{-1};
                             }),
                   0);
    // RunAllKinds clears its log at the start of the step, but this one has to drop the two
    // opening entries afterwards.
    sent.erase(sent.begin(), sent.begin() + 2);  // WM_INITDIALOG and the first focus
    EXPECT_EQ(sent, c.sent);
    if (c.position >= 0) {
      EXPECT_EQ(position, c.position);
    } else {
      // The trackbar is 60 units tall, roughly 90 pixels, for 256 positions. One pixel covers
      // about three of them, so an exact 200 cannot be expected.
      EXPECT_NEAR(position, 200, 8) << "where the thumb was dragged to";
    }
  }
}

// A type of its own, so the catch clauses here do not pick up some other exception by accident.
struct Thrown {
  int value;
};

TEST_F(DialogHostTest, WhatAProcedureThrowsEndsTheDialogAndComesOutAfterIt) {
  std::vector<Sent> log;
  bool afterwards = false;
  DialogScript script({[&](WindowHandle dialog) {
    testing_support::ClickItem(dialog, kPush);
    // Reached only if the click returns normally, so the exception is held back until the dialog
    // is over.
    afterwards = true;
    testing_support::ClickItem(dialog, kCheck);  // the procedure is not called again
  }});
  try {
    DialogBoxParam(kAllKindsDialog, nullptr,
                   Recording(&log,
                             [](WindowHandle, uint32_t message, uintptr_t wParam, intptr_t) -> intptr_t {
                               if (message == WM_COMMAND && LowWord(wParam) == kPush) throw Thrown{7};
                               return -1;
                             }),
                   0);
    FAIL() << "nothing thrown";
  } catch (const Thrown& thrown) {
    EXPECT_EQ(thrown.value, 7);
  }
  EXPECT_TRUE(afterwards);
  // The throwing click is the last entry. The later click on kCheck and the closing of the dialog
  // reached the procedure no more.
  EXPECT_EQ(log.back(), Command(kPush, BN_CLICKED));
  EXPECT_EQ(GetFocus(), nullptr) << "no dialog is left";
}

TEST_F(DialogHostTest, AThrowInAnInnerDialogEndsBothAndComesOutOfTheOuter) {
  std::vector<Sent> outerLog, innerLog;
  // Steps are used in the order the dialogs open: the first serves the outer dialog and the second
  // the inner one.
  DialogScript script({[](WindowHandle dialog) { testing_support::ClickItem(dialog, kPush); },
                       [](WindowHandle dialog) { testing_support::ClickItem(dialog, kCheck); }});
  auto inner = Recording(&innerLog, [](WindowHandle, uint32_t message, uintptr_t wParam, intptr_t) -> intptr_t {
    if (message == WM_COMMAND && LowWord(wParam) == kCheck) throw Thrown{2};
    return -1;
  });
  auto outer = Recording(&outerLog, [&](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t) -> intptr_t {
    // The inner DialogBoxParam rethrows inside the outer procedure. That makes it a throw of the
    // outer dialog as well, which ends and passes it on to the test.
    if (message == WM_COMMAND && LowWord(wParam) == kPush) DialogBoxParam(kAllKindsDialog, dialog, inner, 0);
    return -1;
  });
  EXPECT_THROW(DialogBoxParam(kAllKindsDialog, nullptr, outer, 0), Thrown);
  EXPECT_EQ(script.Opened(), 2);
}

TEST_F(DialogHostTest, AThrowWhileOpeningComesOutAtOnce) {
  std::vector<Sent> log;
  // The step should never run, so reaching it is itself the failure.
  DialogScript script({[](WindowHandle) { ADD_FAILURE() << "the dialog ran"; }});
  auto proc = Recording(&log, [](WindowHandle, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    if (message == WM_INITDIALOG) throw Thrown{1};
    return -1;
  });
  EXPECT_THROW(DialogBoxParam(kAllKindsDialog, nullptr, proc, 0), Thrown);
  EXPECT_EQ(script.Opened(), 0);
}

TEST_F(DialogHostTest, EndingWhileOpeningReturnsWithoutRunning) {
  std::vector<Sent> log;
  DialogScript script({});
  auto proc = Recording(&log, [](WindowHandle dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    // EndDialog during WM_INITDIALOG keeps its result of 42, although the procedure then answers 1
    // as usual.
    if (message == WM_INITDIALOG) EndDialog(dialog, 42);
    return -1;
  });
  EXPECT_EQ(DialogBoxParam(kAllKindsDialog, nullptr, proc, 0), 42);
  EXPECT_EQ(script.Opened(), 0);
  EXPECT_EQ(log.size(), 1u) << "no focus given either";
}

TEST_F(DialogHostTest, WithoutAPersonEveryDialogGetsEscAndNeverWaits) {
  // With no policy set, nothing stands in for a person, and the dialogs below have to end without
  // one.
  SetDialogPolicy(nullptr);
  std::vector<Sent> log;
  // IDCANCEL comes from the procedure itself: Esc becomes a Cancel click, which Recording answers
  // with EndDialog.
  EXPECT_EQ(DialogBoxParam(kAllKindsDialog, nullptr, Recording(&log), 0), IDCANCEL);
  EXPECT_EQ(log.back(), Command(IDCANCEL, BN_CLICKED));
  // A procedure that will not end is ended with -1; so is one whose Cancel button is disabled.
  auto stubborn = [](WindowHandle, uint32_t, uintptr_t, intptr_t) -> intptr_t { return 1; };
  // This procedure claims to handle each message but never calls EndDialog, so the Esc has no
  // effect and the host has to end the dialog.
  EXPECT_EQ(DialogBoxParam(kAllKindsDialog, nullptr, stubborn, 0), -1);
  log.clear();
  auto greyCancel = Recording(&log, [](WindowHandle dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    if (message == WM_INITDIALOG) EnableWindow(GetDlgItem(dialog, IDCANCEL), false);
    return -1;
  });
  EXPECT_EQ(DialogBoxParam(kAllKindsDialog, nullptr, greyCancel, 0), -1);
  // A disabled Cancel must not be pressed, so the -1 comes from the host and not from the
  // procedure.
  for (const Sent& sent : log) EXPECT_NE(sent, Command(IDCANCEL, BN_CLICKED));
}

TEST_F(DialogHostTest, ADialogKnowsItsOwnerAndMovesWhereItIsPut) {
  WindowHandle owner = CreateFrameWindow(u"Owner", {100, 100, 900, 700});
  ASSERT_NE(owner, nullptr);
  ShowFrameWindow(owner);
  DialogScript script({[&](WindowHandle dialog) {
    EXPECT_EQ(GetParent(dialog), owner);
    const RECT r = GetWindowRect(dialog);
    EXPECT_EQ(r.left, 321);
    EXPECT_EQ(r.top, 234);
  }});
  auto proc = [](WindowHandle dialog, uint32_t message, uintptr_t, intptr_t) -> intptr_t {
    // SWP_NOSIZE makes the two zeros meaningless, so only the position changes. It is set during
    // opening, and the step checks that showing the dialog did not move it afterwards.
    if (message == WM_INITDIALOG) SetWindowPos(dialog, HWND_TOPMOST, 321, 234, 0, 0, SWP_NOSIZE | SWP_SHOWWINDOW);
    if (message == WM_COMMAND) EndDialog(dialog, 5);
    return 1;
  };
  EXPECT_EQ(DialogBoxParam(kAllKindsDialog, owner, proc, 0), 5);
  DestroyFrameWindow(owner);
}

TEST_F(DialogHostTest, TheOwnerIsActiveAgainWhenItsDialogEnds) {
  WindowHandle owner = CreateFrameWindow(u"Owner", {100, 100, 900, 700});
  ASSERT_NE(owner, nullptr);
  testing_support::ShowActive(owner);
  ASSERT_TRUE(AttachInput(owner));
  const auto ok = [](WindowHandle dialog) { testing_support::ClickItem(dialog, IDOK); };
  auto plain = [](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t) -> intptr_t {
    if (message == WM_COMMAND && LowWord(wParam) == IDOK) EndDialog(dialog, IDOK);
    return 1;
  };
  auto throwing = [](WindowHandle, uint32_t message, uintptr_t wParam, intptr_t) -> intptr_t {
    if (message == WM_COMMAND && LowWord(wParam) == IDOK) throw Thrown{3};
    return 1;
  };
  // The inner dialog gives the outer one back its activation, and the outer the window.
  auto nesting = [&](WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) -> intptr_t {
    // The inner dialog runs to its end before this returns. The same message then goes on to
    // plain, which ends the outer dialog with IDOK.
    if (message == WM_COMMAND && LowWord(wParam) == IDOK) DialogBoxParam(kAllKindsDialog, dialog, plain, 0);
    return plain(dialog, message, wParam, lParam);
  };
  const struct {
    const char* what;
    DialogProc proc;
    // One step for each dialog the case opens, so the size is also the expected count of opened
    // dialogs. In the nested case the first step clicks the outer OK and the second the inner one.
    std::vector<std::function<void(WindowHandle)>> steps;
  } cases[] = {{"ended", plain, {ok}}, {"thrown out of", throwing, {ok}}, {"over an inner one", nesting, {ok, ok}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DialogScript script(c.steps);
    try {
      // Only the throwing case leaves through the catch. The checks after it are the same for all
      // three, since the owner must be active again however its dialog ended.
      DialogBoxParam(kAllKindsDialog, owner, c.proc, 0);
    } catch (const Thrown&) {
    }
    EXPECT_EQ(script.Opened(), static_cast<int32_t>(c.steps.size()));
    uint8_t keys[kKeyboardCodeCount];
    // The window system may hand the activation back some time after the dialog has ended, so the
    // read is repeated up to a time limit and not tried just once.
    EXPECT_TRUE(testing_support::WaitForWindowSystem([&] { return ReadKeyboardState(keys); }, 1000))
        << "the window reads its input again";
  }
  DestroyFrameWindow(owner);
}

}  // namespace
}  // namespace platform
