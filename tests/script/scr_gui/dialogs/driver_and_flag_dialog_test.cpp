/*
 * Tests two dialogs that hand back a choice: SelectDriver returns an index, and FlagNumberDialog
 * returns a result and writes a number through its pointer. In both tests a table gives the
 * player's action as a function, and a DialogScript step checks the opening state before running
 * it. The answers are compared after the call returns, when the dialog is gone.
 */
#include <cstring>
#include <functional>
#include <string>

#include "dxdraw/device/display.h"
#include "platform/format.h"
#include "script/scr_gui/dialogs/dialog_fixture.h"
#include "script/scr_gui/dialogs/driver_dialog.h"
#include "script/scr_gui/dialogs/flag_number_dialog.h"

namespace testing_support {
namespace {

using platform::WindowHandle;

using DriverDialogTest = DialogTest;

TEST_F(DriverDialogTest, ListsTheDriversAndAnswersTheChosenIndexOrMinusOne) {
  DxDriverEntry entries[2] = {};
  // The size of the literal includes its terminator, so the description is copied as a complete
  // string.
  std::memcpy(entries[0].description, u"Primary Display Driver", sizeof(u"Primary Display Driver"));
  std::memcpy(entries[1].description, u"画面 2", sizeof(u"画面 2"));
  const DxDriverList list{2, entries};
  struct Case {
    const char* name;
    std::function<void(WindowHandle)> act;
    int32_t chosen;
  };
  const Case cases[] = {
      {"OK on the first, chosen when it opens", [](WindowHandle d) { ClickItem(d, platform::IDOK); }, 0},
      {"the second line, then Enter",
       [](WindowHandle d) {
         // Lines count from 0, so this is the second driver and the answer is 1.
         ChooseDropDownLine(d, kDriverList, 1);
         PressDialogKey(d, DialogKey::kEnter);
       },
       1},
      {"ｷｬﾝｾﾙ", [](WindowHandle d) { ClickItem(d, platform::IDCANCEL); }, -1},
      {"Esc", [](WindowHandle d) { PressDialogKey(d, DialogKey::kEscape); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DialogScript script({[&](WindowHandle d) {
      EXPECT_EQ(platform::SendDlgItemMessage(d, kDriverList, platform::CB_GETCOUNT, 0, 0), 2);
      EXPECT_EQ(platform::GetDlgItemText(d, kDriverList, 64), u"Primary Display Driver");
      EXPECT_EQ(platform::GetParent(d), nullptr) << "it has no owner";
      c.act(d);
    }});
    EXPECT_EQ(SelectDriver(&list), c.chosen);
  }
  DialogScript empty({[](WindowHandle d) { ClickItem(d, platform::IDOK); }});
  // The count decides, not the array: it is 0 although the entries are still there. OK then has no
  // line to answer with and gives -1, the same as cancelling.
  const DxDriverList none{0, entries};
  EXPECT_EQ(SelectDriver(&none), -1) << "nothing to choose";
}

using FlagNumberDialogTest = DialogTest;

// The number is both input and output. The result tells the ways out apart, 1 for the button and
// -1 for Esc, but the number is stored either way, so -1 does not mean that it is unchanged.
TEST_F(FlagNumberDialogTest, BothWaysOutStoreTheEditBoxsNumber) {
  struct Case {
    const char* name;
    int32_t start;
    std::function<void(WindowHandle)> act;
    int32_t number;
    intptr_t result;
  };
  const Case cases[] = {
      {"the up arrow, then 閉じる",
       5,
       [](WindowHandle d) {
         ClickUpDownArrow(d, kFlagUpDown, true);
         ClickItem(d, platform::IDOK);
       },
       6, 1},
      {"the up arrow stops at 2047", 2047,
       [](WindowHandle d) {
         // The number is already at its upper end, so the arrow must neither pass it nor wrap
         // round to 0.
         ClickUpDownArrow(d, kFlagUpDown, true);
         ClickItem(d, platform::IDOK);
       },
       2047, 1},
      {"the down arrow stops at 0", 0,
       [](WindowHandle d) {
         ClickUpDownArrow(d, kFlagUpDown, false);
         PressDialogKey(d, DialogKey::kEscape);
       },
       0, -1},
      {"Enter in the edit box only moves the focus to the button; Enter again closes", 5,
       [](WindowHandle d) {
         // The edit opens with 5 in it; without clearing, the typed digits would be added to that
         // number.
         ClearEdit(d, kFlagNumberEdit);
         TypeText(d, kFlagNumberEdit, u"300");
         // The first Enter must leave the dialog open with the focus on the button. The second one
         // then presses that button, hence the result 1.
         PressDialogKey(d, DialogKey::kEnter);
         EXPECT_TRUE(platform::IsWindowVisible(d));
         EXPECT_EQ(platform::GetFocus(), platform::GetDlgItem(d, platform::IDOK));
         PressDialogKey(d, DialogKey::kEnter);
       },
       300, 1},
      {"Esc stores the number too", 5,
       [](WindowHandle d) {
         // Typed without clearing, so the 1 goes behind the 5 and 51 is stored.
         TypeText(d, kFlagNumberEdit, u"1");
         PressDialogKey(d, DialogKey::kEscape);
       },
       51, -1},
      {"the radio buttons change nothing", 5,
       [](WindowHandle d) {
         ClickItem(d, kFlagOnRadio);
         ClickItem(d, kFlagOffRadio);
         ClickItem(d, platform::IDOK);
       },
       5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int32_t number = c.start;
    DialogScript script({[&](WindowHandle d) {
      ExpectCentredOverGameWindow(d);
      // Checked before the action, since the cases build on the starting number being in the edit.
      EXPECT_EQ(platform::GetDlgItemText(d, kFlagNumberEdit, 16), platform::Format(u"%d", c.start));
      c.act(d);
    }});
    EXPECT_EQ(FlagNumberDialog(&number), c.result);
    EXPECT_EQ(number, c.number);
  }
}

}  // namespace
}  // namespace testing_support
