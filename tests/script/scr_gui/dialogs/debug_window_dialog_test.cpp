/*
 * Drives the debug window over a small compiled script and a variable table holding FLAG and LOVE.
 * The fixture publishes its script group and the variables through globals, which the window reads
 * when it opens and changes through its buttons. A test first builds a DialogScript with one step
 * for each dialog it expects, then calls DebugWindowDialog, which runs those steps before it
 * returns. The results are then read from the message box log, the table and the jump fields of
 * the group. What a control shows has to be read inside a step, while the dialog exists.
 */
#include "script/scr_gui/dialogs/debug_window_dialog.h"

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/cp932.h"
#include "script/scr_gui/dialogs/dialog_fixture.h"
#include "script/scr_gui/script_group_app.h"
#include "script/variables.h"

namespace testing_support {
namespace {

using platform::WindowHandle;
using TextScript::g_variableTable;

// Makes a record as the game state holds it, with the name in CP932. The name starts zeroed and at
// most its size less one byte is copied, so a terminator remains even when a long name is cut.
SaveStateRecord Record(uint8_t state, std::u16string_view name) {
  SaveStateRecord record{state, {}};
  const std::string bytes = platform::Utf16ToCp932(name);
  std::memcpy(record.name, bytes.data(), std::min(bytes.size(), sizeof(record.name) - 1));
  return record;
}

class DebugWindowDialogTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    // A blank line, the page break, stands right before START, while text stands right before
    // NOBREAK. The jump test needs one label of each kind.
    group_.Compile(platform::Utf16ToCp932(u"あ\n\n.LAB START\nい\n.LAB NOBREAK\nう\n"), "test.txt");
    // The current statement is the second one, not the first, so that the line number shown
    // depends on the position in the script.
    group_.current = group_.First()->Next();
    g_gameGroup = &group_;
    TextScript::SetVariable(g_variableTable, u"FLAG", 3);
    TextScript::SetVariable(g_variableTable, u"LOVE", -20);
  }
  void TearDown() override {
    // The pointer must not outlive group_, which is destroyed with the test object. The table and
    // the sound and picture states are globals too and would carry over into the next test.
    g_gameGroup = nullptr;
    TextScript::ClearVariableMap(g_variableTable);
    g_bgState = g_chlState = g_bgmState = g_se1State = g_se2State = SaveStateRecord{};
    DialogTest::TearDown();
  }

  // Looks the variable up in the table itself, not through the window. -999 stands for a missing
  // variable, so no case may use it as a real value.
  static int32_t ValueOf(std::u16string_view name) {
    const TextScript::VariableRecord* record =
        TextScript::FindVariable(g_variableTable, TextScript::VariableRecord::kTypeInteger, name);
    return record ? record->value : -999;
  }
  static std::u16string Text(WindowHandle d, int32_t id) { return platform::GetDlgItemText(d, id, 64); }
  // Reads a list box in the order it shows its entries. LB_GETTEXT is given no buffer size, so an
  // entry must fit in 127 units and a terminator.
  static std::vector<std::u16string> Lines(WindowHandle d) {
    std::vector<std::u16string> lines;
    const intptr_t count = platform::SendDlgItemMessage(d, kListDialogList, platform::LB_GETCOUNT, 0, 0);
    for (intptr_t i = 0; i < count; ++i) {
      char16_t line[128] = {};
      platform::SendDlgItemMessage(d, kListDialogList, platform::LB_GETTEXT, static_cast<uintptr_t>(i),
                                   reinterpret_cast<intptr_t>(line));
      lines.emplace_back(line);
    }
    return lines;
  }

  // Owned by the test; g_gameGroup borrows it from SetUp to TearDown.
  ScriptStateGroup_App group_;
};

TEST_F(DebugWindowDialogTest, ThePageInformationForEachBackground) {
  // The background's state picks the field that shows its name: 0 and 1 give the fixed words Black
  // and White, 2 puts the name under grp, and 3 puts it under chr with dashes under grp.
  struct Case {
    SaveStateRecord bg;
    std::u16string_view grp, chr;
  };
  const Case cases[] = {
      {Record(0, u""), u"Black", u"-----"},
      {Record(1, u""), u"White", u"-----"},
      {Record(2, u"BG01"), u"BG01", u"-----"},
      {Record(3, u"AYA1234"), u"-----", u"AYA1234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.grp.begin(), c.grp.end()));
    g_bgState = c.bg;
    g_chlState = Record(0, u"");
    g_bgmState = Record(1, u"曲01");
    // State 2 is shown with the name and a loop mark, state 1 as dashes, so the two effects cover
    // both outcomes in one pass.
    g_se1State = Record(2, u"rain");
    g_se2State = Record(1, u"door");
    DialogScript script({[&](WindowHandle d) {
      ExpectCentredOverGameWindow(d);
      EXPECT_EQ(Text(d, kLineInfo), u"2") << "the current statement's line less one";
      EXPECT_EQ(Text(d, kGrpInfo), c.grp);
      EXPECT_EQ(Text(d, kChrInfo), c.chr);
      EXPECT_EQ(Text(d, kChlInfo), u"-----");
      EXPECT_EQ(Text(d, kWavInfo), u"曲01");
      EXPECT_EQ(Text(d, kS1Info), u"rain (Loop)");
      EXPECT_EQ(Text(d, kS2Info), u"-----") << "an effect played once";
    }});
    DebugWindowDialog();
    // The expectations above sit inside the step and would be skipped without a sound if no dialog
    // opened, so the count is checked as well.
    EXPECT_EQ(script.Opened(), 1);
  }
  // The loop ran with state 0, which shows dashes. State 1 shows the name.
  g_chlState = Record(1, u"KAE");
  DialogScript script({[](WindowHandle d) { EXPECT_EQ(Text(d, kChlInfo), u"KAE"); }});
  DebugWindowDialog();
}

TEST_F(DebugWindowDialogTest, NothingOpensWhileNoScenarioRuns) {
  // Without a group the call has to return at once, as there is no script to show a line of or to
  // jump in.
  g_gameGroup = nullptr;
  DialogScript script({});
  DebugWindowDialog();
  EXPECT_EQ(script.Opened(), 0);
}

// The variable buttons: the boxes asked, what the value edit shows, what the table holds.
struct VariableCase {
  const char* name;
  std::u16string_view variable, number;  // typed; number set as the window shows it
  // Kept apart from the typed name because the two can differ: love is typed and LOVE is looked
  // up, and for an empty name NEW is looked up to show that nothing was added.
  std::u16string_view looked;            // the variable looked at afterwards
  int32_t button;
  int32_t answer;  // to the Yes/No box
  // In the order they appear. Adding a new variable gives two: the question, then the notice of
  // the change.
  std::vector<std::u16string> boxes;
  std::u16string_view shown;
  int32_t value;  // of the variable afterwards, -999 for none
};

TEST_F(DebugWindowDialogTest, ShowAndChangeAVariable) {
  const VariableCase cases[] = {
      {"show: no name", u"", u"", u"NEW", kShowVariableButton, 0, {u"変数名を入力してください"}, u"", -999},
      {"show: no such variable", u"NONE", u"", u"NONE", kShowVariableButton, 0, {u"変数がありません"}, u"", -999},
      {"show: found without regard to case", u"love", u"", u"LOVE", kShowVariableButton, 0, {}, u"-20", -20},
      {"change: no name", u"", u"5", u"NEW", kChangeVariableButton, 0, {u"変数名を入力してください"}, u"5", -999},
      {"change: no number", u"FLAG", u"", u"FLAG", kChangeVariableButton, 0, {u"数値を入力してください"}, u"", 3},
      {"change: set", u"FLAG", u"42", u"FLAG", kChangeVariableButton, 0, {u"変更しました"}, u"42", 42},
      {"change: a negative number shown before", u"FLAG", u"-7", u"FLAG", kChangeVariableButton, 0, {u"変更しました"}, u"-7", -7},
      {"change: read as wcstol, held at the 32-bit limit", u"FLAG", u"99999999999", u"FLAG", kChangeVariableButton, 0,
       {u"変更しました"}, u"99999999999", 2147483647},
      {"change: a new one added on yes", u"NEW", u"8", u"NEW", kChangeVariableButton, platform::IDYES,
       {u"変数がありません。新たに現在の数値で追加しますか？", u"変更しました"}, u"8", 8},
      {"change: not added on no", u"NEW", u"8", u"NEW", kChangeVariableButton, platform::IDNO,
       {u"変数がありません。新たに現在の数値で追加しますか？"}, u"8", -999},
  };
  for (const VariableCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The end of each pass restores LOVE but not FLAG, so FLAG is set to 3 here, where the case
    // that is refused for want of a number expects to find it.
    TextScript::SetVariable(g_variableTable, u"FLAG", 3);
    platform::ClearMessageBoxLog();
    // The case's answer goes to the Yes/No box alone; the other boxes get OK. The policy refers to
    // c, and the fixture's TearDown puts the default answers back.
    platform::SetMessageBoxPolicy([&](const platform::MessageBoxRecord& box) {
      return box.style == platform::MB_YESNO ? c.answer : platform::IDOK;
    });
    std::u16string shown;
    DialogScript script({[&](WindowHandle d) {
      TypeText(d, kVariableNameEdit, c.variable);
      platform::SetDlgItemText(d, kVariableValueEdit, c.number);
      ClickItem(d, c.button);
      // Read after the click and before the window closes. Showing love turns the empty edit into
      // -20, while a change leaves the typed text: 99999999999 stays in the edit although
      // 2147483647 is stored.
      shown = Text(d, kVariableValueEdit);
      // Neither button closes the window, whether it succeeds or is refused.
      EXPECT_TRUE(platform::IsWindowVisible(d));
    }});
    DebugWindowDialog();
    EXPECT_EQ(BoxTexts(), c.boxes);
    EXPECT_EQ(shown, c.shown);
    EXPECT_EQ(ValueOf(c.looked), c.value);
    // Emptying the table removes the NEW that one pass adds; the next pass answers No and expects
    // NEW to be missing.
    TextScript::ClearVariableMap(g_variableTable);
    TextScript::SetVariable(g_variableTable, u"LOVE", -20);
  }
  // The log is cleared at the start of each pass, so it holds the boxes of the last case, and its
  // first entry is the question about adding the variable.
  const std::vector<platform::MessageBoxRecord> log = platform::MessageBoxLog();
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.front().caption, u"エラー");
}

TEST_F(DebugWindowDialogTest, TheChangedBoxIsCaptionedVariable) {
  DialogScript script({[&](WindowHandle d) {
    TypeText(d, kVariableNameEdit, u"FLAG");
    platform::SetDlgItemText(d, kVariableValueEdit, u"1");
    ClickItem(d, kChangeVariableButton);
  }});
  DebugWindowDialog();
  const std::vector<platform::MessageBoxRecord> log = platform::MessageBoxLog();
  // An assertion that stops the test, since the next line indexes the log.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].caption, u"変数");
}

// One label typed and what has to follow: either a box and no jump, or a jump and no box.
struct JumpCase {
  const char* name;
  std::u16string_view label;
  std::vector<std::u16string> boxes;
  std::u16string_view debugLabel;  // empty: no jump set, the window stays
};

TEST_F(DebugWindowDialogTest, AJumpIsSetOnlyToALabelThatExistsWithAPageBreakBeforeIt) {
  const JumpCase cases[] = {
      {"no label", u"", {u"ラベル名を入力してください"}, u""},
      {"a label that does not exist", u"NOWHERE", {u"指定したラベルがありません"}, u""},
      {"a label with no page break before it: the script's error, the game untouched", u"NOBREAK",
       {u"ラベルの直前にページ区切りがありません"}, u""},
      {"a label, in any case", u"start", {}, u"start"},
      {"the edit holds 31 characters", u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", {u"指定したラベルがありません"}, u""},
  };
  for (const JumpCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::ClearMessageBoxLog();
    // All passes share the group. Without this reset the jump set by the start case would still be
    // there in the case after it, which expects none.
    std::fill(std::begin(group_.debugLabel), std::end(group_.debugLabel), u'\0');
    group_.debugJump = 0;
    bool open = false;
    std::u16string typed;
    DialogScript script({[&](WindowHandle d) {
      TypeText(d, kLabelEdit, c.label);
      typed = Text(d, kLabelEdit);
      ClickItem(d, kJumpButton);
      // Has to be read within the step: a jump that is set closes the window, a refused one leaves
      // it open.
      open = platform::IsWindowVisible(d);
    }});
    DebugWindowDialog();
    EXPECT_EQ(BoxTexts(), c.boxes);
    // The last case types 36 characters and the edit keeps 31, the alphabet and 01234. The search
    // is made with that shortened text.
    EXPECT_EQ(typed, c.label.substr(0, 31));
    EXPECT_EQ(open, c.debugLabel.empty());
    EXPECT_EQ(group_.debugJump, c.debugLabel.empty() ? 0 : 1);
    // The label is kept as typed, so start stays in small letters although the script has START.
    EXPECT_EQ(std::u16string(group_.debugLabel), c.debugLabel);
  }
}

TEST_F(DebugWindowDialogTest, TheListsShowTheVariablesAndTheRecordedScenes) {
  group_.sceneNames = {u"SCENE01", u"場面02"};
  std::vector<std::u16string> variables, scenes;
  std::u16string title;
  WindowHandle debugWindow = nullptr;
  DialogScript script({[&](WindowHandle d) {
                         // Stored before the first click, because the next step compares the
                         // list's parent with it.
                         debugWindow = d;
                         ClickItem(d, kVariableListButton);
                         ClickItem(d, kSceneFlagsButton);
                         ClickItem(d, platform::IDCANCEL);
                       },
                       [&](WindowHandle list) {
                         EXPECT_EQ(platform::GetParent(list), debugWindow);
                         variables = Lines(list);
                         // One list is closed by its button and the other by its close box, so
                         // both ways out are covered. The debug window itself is left by
                         // cancelling.
                         ClickItem(list, platform::IDOK);
                       },
                       [&](WindowHandle list) {
                         title = platform::GetWindowText(list);
                         scenes = Lines(list);
                         CloseDialogBox(list);
                       }});
  DebugWindowDialog();
  EXPECT_EQ(script.Opened(), 3);
  // In the table's order: by the names' hash.
  std::vector<std::u16string> want;
  // The name is padded on the left to eight columns, so FLAG gets four spaces. The wanted lines
  // are built by walking the same table, which makes the order agree.
  for (const auto& [hash, record] : g_variableTable) want.push_back(platform::Format(u"%8s : %d", record->name, record->value));
  EXPECT_EQ(variables, want);
  EXPECT_EQ(variables.size(), 2u);
  // A line written out in full, so that the format is not checked only against itself.
  EXPECT_NE(std::find(variables.begin(), variables.end(), u"    FLAG : 3"), variables.end());
  EXPECT_EQ(title, u"シーン再生フラグ一覧");
  EXPECT_EQ(scenes, (std::vector<std::u16string>{u"SCENE01", u"場面02"}));
}

}  // namespace
}  // namespace testing_support
