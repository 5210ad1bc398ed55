/*
 * Tests the dialog that edits the hero's two names, which live in global buffers of fixed size.
 * SetNames fills the buffers, HeroNameDialog shows them and runs the DialogScript step, and the
 * buffers are compared after it returns. OK writes both names together and is refused while either
 * edit is empty; cancelling leaves the buffers as they were.
 */
#include "script/scr_gui/dialogs/hero_name_dialog.h"

#include <functional>
#include <string>

#include "script/scr_gui/dialogs/dialog_fixture.h"

namespace testing_support {
namespace {

using platform::WindowHandle;

// Zeroes both buffers first, so that a shorter name keeps no tail of a longer one and ends with a
// terminator. A name must be shorter than kHeroNameUnits to leave room for that.
void SetNames(std::u16string_view family, std::u16string_view given) {
  std::fill(std::begin(g_heroFamilyName), std::end(g_heroFamilyName), u'\0');
  std::fill(std::begin(g_heroGivenName), std::end(g_heroGivenName), u'\0');
  std::copy(family.begin(), family.end(), g_heroFamilyName);
  std::copy(given.begin(), given.end(), g_heroGivenName);
}

struct Case {
  const char* name;
  std::function<void(WindowHandle)> act;
  std::u16string family, given;
  bool stillOpen;  // after the action
};

using HeroNameDialogTest = DialogTest;

TEST_F(HeroNameDialogTest, WhatThePlayerTypesBecomesTheNamesOnlyAtOKWithBothFilled) {
  const Case cases[] = {
      {"Japanese from the input method, then OK",
       [](WindowHandle d) {
         ClearEdit(d, kFamilyNameEdit);
         CommitInput(d, kFamilyNameEdit, u"鈴木");
         ClearEdit(d, kGivenNameEdit);
         CommitInput(d, kGivenNameEdit, u"花子");
         ClickItem(d, platform::IDOK);
       },
       u"鈴木", u"花子", false},
      {"Enter in an edit is OK",
       [](WindowHandle d) {
         // The edit is not cleared, so the character is added to the given name already there.
         TypeText(d, kGivenNameEdit, u"郎");
         PressDialogKey(d, DialogKey::kEnter);
       },
       u"山田", u"太郎郎", false},
      {"eight characters can be typed, no more",
       [](WindowHandle d) {
         ClearEdit(d, kFamilyNameEdit);
         TypeText(d, kFamilyNameEdit, u"ABCDEFGHIJ");
         ClickItem(d, platform::IDOK);
       },
       u"ABCDEFGH", u"太郎", false},
      {"an empty given name keeps the dialog open",
       [](WindowHandle d) {
         ClearEdit(d, kGivenNameEdit);
         ClickItem(d, platform::IDOK);
       },
       u"山田", u"太郎", true},
      {"an empty family name too",
       [](WindowHandle d) {
         ClearEdit(d, kFamilyNameEdit);
         PressDialogKey(d, DialogKey::kEnter);
       },
       u"山田", u"太郎", true},
      {"Cancel drops what was typed",
       [](WindowHandle d) {
         TypeText(d, kFamilyNameEdit, u"X");
         ClickItem(d, platform::IDCANCEL);
       },
       u"山田", u"太郎", false},
      {"the close box is Cancel",
       [](WindowHandle d) {
         TypeText(d, kFamilyNameEdit, u"X");
         CloseDialogBox(d);
       },
       u"山田", u"太郎", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The accepted cases change the globals, so each pass starts again from the same pair.
    SetNames(u"山田", u"太郎");
    bool open = false;
    DialogScript script({[&](WindowHandle dialog) {
      ExpectCentredOverGameWindow(dialog);
      EXPECT_EQ(platform::GetDlgItemText(dialog, kFamilyNameEdit, 64), u"山田");
      c.act(dialog);
      // Visibility is taken here because the dialog no longer exists once HeroNameDialog has
      // returned.
      open = platform::IsWindowVisible(dialog);
    }});
    HeroNameDialog();
    EXPECT_EQ(script.Opened(), 1);
    EXPECT_EQ(std::u16string(g_heroFamilyName), c.family);
    EXPECT_EQ(std::u16string(g_heroGivenName), c.given);
    EXPECT_EQ(open, c.stillOpen);
  }
}

TEST_F(HeroNameDialogTest, ANameLongerThanTheTypingLimitIsShownAndKeptWhole) {
  // The longest name the buffer can hold with its terminator.
  const std::u16string longest(kHeroNameUnits - 1, u'名');
  SetNames(longest, u"太郎");
  DialogScript script({[&](WindowHandle dialog) {
    EXPECT_EQ(platform::GetDlgItemText(dialog, kFamilyNameEdit, 100), longest);
    TypeText(dialog, kFamilyNameEdit, u"X");  // full already: nothing more goes in
    ClickItem(dialog, platform::IDOK);
  }});
  HeroNameDialog();
  // The typing limit must not shorten a name that was set by other means: pressing OK writes it
  // back whole.
  EXPECT_EQ(std::u16string(g_heroFamilyName), longest);
  // The last unit is still the terminator, so the write stayed inside the buffer.
  EXPECT_EQ(g_heroFamilyName[kHeroNameUnits - 1], u'\0');
}

}  // namespace
}  // namespace testing_support
