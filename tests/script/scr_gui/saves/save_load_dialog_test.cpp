/*
 * Runs the save and load dialog with a scripted step in place of a person, then checks what it
 * showed, which message boxes it raised, what it returned and what the slot files hold. Files and
 * messages number the slots from 1, while list lines, results and g_lastSaveSlot count from 0,
 * with -1 for none. The step has to be registered before SaveLoadDialog is called, because it acts
 * while that call is still running. Box answers, the box log, the script pointer and the data
 * folder are global, so the fixtures set and reset them around each test.
 */
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/dialog_host.h"
#include "platform/message_box.h"
#include "script/scr_gui/saves/save_fixture.h"
#include "script/scr_gui/saves/save_load_dialog.h"
#include "script/scr_gui/saves/slot_file.h"
#include "script/scr_gui/script_group_app.h"
#include "support/box_answers.h"
#include "support/dialog_driver.h"
#include "support/game_window.h"
#include "support/temp_dir.h"

namespace save_test {
namespace {

using platform::WindowHandle;
using namespace testing_support;

// The same values are stored as bitmap pixels by WriteSlot and compared with the pixels read back
// by Preview.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kGrey = 0x808080;
// Follows the mark and the two-digit number, so slot 2 reads " 02" and then this text.
const std::u16string kEmptyLine = u" ----/--/-- --:--:-- --------------------------------";

class SaveLoadDialogTest : public SaveTest {
 protected:
  // The toolkit's application object has to exist before the first dialog is made.
  static void SetUpTestSuite() { platform::EnsureGuiApplication(); }
  void SetUp() override {
    SaveTest::SetUp();
    // Load mode checks a slot's page against this script: a slot at page 1 or 2 loads, one at page
    // 9 is refused.
    script_.Compile(platform::Utf16ToCp932(u"一\n\n二\n\n三\n"), "test.txt");
    g_gameGroup = &script_;
    // The log is global; clearing it lets Boxes() report this test's boxes alone.
    platform::ClearMessageBoxLog();
  }
  void TearDown() override {
    // The pointer refers to a member of this fixture and would dangle once the fixture is
    // destroyed.
    g_gameGroup = nullptr;
    // The policy set by AnswerBoxes is global and would go on answering in later tests.
    AnswerBoxesByDefault();
    SaveTest::TearDown();
  }

  // A slot saved 2024/05/17 13:04:59 at that page, whose thumbnail is red in its top-left quarter
  // and green elsewhere (a header of {0} when not sound).
  void WriteSlot(int32_t slot, std::string_view comment, int32_t page = 1, bool soundThumbnail = true) const {
    Bytes file = SlotWith(page, PlainRecords(), Bytes{0, 0});
    // No NUL is copied: the block is zero beforehand, so a comment shorter than its field stays
    // terminated.
    std::copy(comment.begin(), comment.end(), file.begin() + kSlotCommentOffset);
    // The order is that of the Windows SYSTEMTIME: year, month, weekday, day, then the time. The
    // second 5 is Friday, 17 is the day and the last 0 the milliseconds.
    const uint16_t time[] = {2024, 5, 5, 17, 13, 4, 59, 0};
    for (size_t i = 0; i < 8; ++i) StoreU16(file.data() + kSlotTimeOffset + 2 * i, time[i]);
    uint8_t* header = file.data() + kThumbnailOffset;
    // The header is laid out as a BITMAPINFOHEADER, whose first field is its own size, 40. With 0
    // there the pixels are still written, so a grey preview must come from the header being
    // refused.
    StoreU32(header, soundThumbnail ? 40 : 0);
    StoreU32(header + 4, 140);
    StoreU32(header + 8, 105);
    StoreU16(header + 12, 1);
    StoreU16(header + 14, 32);
    for (int32_t row = 0; row < kThumbnailHeight; ++row)
      for (int32_t x = 0; x < kThumbnailWidth; ++x) {
        // A positive height means the rows are stored bottom up, so row 0 is the lowest line of
        // the picture and the last row has y 0.
        const int32_t y = kThumbnailHeight - 1 - row;
        // A row takes 140 pixels of 4 bytes, 560 bytes. The red quarter ends at half of each side:
        // 70 of 140 and, rounded down, 52 of 105.
        StoreU32(header + kThumbnailInfoBytes + size_t(row) * 560 + size_t(x) * 4, x < 70 && y < 52 ? kRed : kGreen);
      }
    WriteBytes(SlotName(slot), file);
  }

  // Runs the dialog through SaveLoadDialog with the step in place of a person.
  int32_t Run(int32_t mode, const std::function<void(WindowHandle)>& step) {
    // Must be alive before the call below, which returns after the step has run.
    DialogScript script({step});
    const int32_t result = SaveLoadDialog(mode);
    EXPECT_EQ(script.Opened(), 1);
    return result;
  }

  // The boxes get these answers in turn.
  void AnswerBoxes(std::deque<int> answers) {
    // The policy is called after this function has returned, so it owns a copy of the answers, and
    // mutable lets it remove them. Once they run out it answers No, so an unexpected question does
    // not overwrite or delete a slot.
    platform::SetMessageBoxPolicy([answers](const platform::MessageBoxRecord&) mutable {
      const int answer = answers.empty() ? platform::IDNO : answers.front();
      if (!answers.empty()) answers.pop_front();
      return answer;
    });
  }

  static std::vector<std::pair<std::u16string, std::u16string>> Boxes() {
    std::vector<std::pair<std::u16string, std::u16string>> boxes;
    for (const platform::MessageBoxRecord& box : platform::MessageBoxLog()) boxes.emplace_back(box.text, box.caption);
    return boxes;
  }

  static std::u16string Line(WindowHandle dialog, int32_t index) {
    char16_t text[256] = {};
    // LB_GETTEXT copies without a limit, so the length is asked first. LB_ERR is negative, and 256
    // characters would leave no room for the NUL; either gives "?", which makes the comparison
    // fail instead of overrunning the buffer.
    const intptr_t length = platform::SendDlgItemMessage(dialog, kSlotList, platform::LB_GETTEXTLEN, index, 0);
    if (length < 0 || length >= 256) return u"?";
    platform::SendDlgItemMessage(dialog, kSlotList, platform::LB_GETTEXT, index, reinterpret_cast<intptr_t>(text));
    return text;
  }
  static intptr_t Selected(WindowHandle dialog) {
    return platform::SendDlgItemMessage(dialog, kSlotList, platform::LB_GETCURSEL, 0, 0);
  }
  static bool Enabled(WindowHandle dialog, int32_t id) { return platform::IsWindowEnabled(platform::GetDlgItem(dialog, id)); }
  static std::u16string Comment(WindowHandle dialog) { return platform::GetDlgItemText(dialog, kCommentEdit, 64); }
  static uint32_t Preview(WindowHandle dialog, int32_t x, int32_t y) {
    return platform::GetDlgItemPixel(dialog, kPreviewPicture, x, y);
  }

  ScriptStateGroup_App script_;
};

TEST_F(SaveLoadDialogTest, OpensWithEveryLineTheLastSlotMarkedAndItsPreview) {
  WriteSlot(1, "first");
  WriteSlot(3, "third");
  // Counted from 0, this is slot 3: its line gets the ">" and is selected when the dialog opens.
  g_lastSaveSlot = 2;
  Run(kSaveMode, [](WindowHandle dialog) {
    EXPECT_EQ(platform::SendDlgItemMessage(dialog, kSlotList, platform::LB_GETCOUNT, 0, 0), 99);
    // The comment is padded to 30 columns and one space follows: "first" has 5 characters, so 25
    // spaces fill it.
    EXPECT_EQ(Line(dialog, 0), u" 01 2024/05/17 13:04:59 first" + std::u16string(25, u' ') + u" ");
    EXPECT_EQ(Line(dialog, 1), u" 02" + kEmptyLine);
    EXPECT_EQ(Line(dialog, 2), u">03 2024/05/17 13:04:59 third" + std::u16string(25, u' ') + u" ");
    EXPECT_EQ(Line(dialog, 98), u" 99" + kEmptyLine);
    EXPECT_EQ(Selected(dialog), 2);
    EXPECT_EQ(platform::GetFocus(), platform::GetDlgItem(dialog, kSlotList));
    EXPECT_EQ(Comment(dialog), u"third");
    // Save mode: no comment button, OK saves, nothing disabled.
    EXPECT_FALSE(platform::IsWindowVisible(platform::GetDlgItem(dialog, kCommentButton)));
    EXPECT_EQ(platform::GetDlgItemText(dialog, platform::IDOK, 16), u"セーブ");
    EXPECT_TRUE(Enabled(dialog, platform::IDOK));
    EXPECT_TRUE(Enabled(dialog, kDeleteButton));
    // The thumbnail 1:1 at the top-left corner, the rest of the bitmap grey.
    const RECT client = platform::GetClientArea(platform::GetDlgItem(dialog, kPreviewPicture));
    EXPECT_EQ(Preview(dialog, 0, 0), kRed);
    // The last red pixel is at 69, 51, and the next two checks find green one step to the right
    // and one step below. A picture that was scaled or upside down would fail here.
    EXPECT_EQ(Preview(dialog, 69, 51), kRed);
    EXPECT_EQ(Preview(dialog, 70, 0), kGreen);
    EXPECT_EQ(Preview(dialog, 0, 52), kGreen);
    // The control's size depends on the dialog's layout, so the grey margin is checked only where
    // the control is larger than the thumbnail.
    if (client.bottom > kThumbnailHeight) {
      EXPECT_EQ(Preview(dialog, 0, kThumbnailHeight), kGrey);
    }
    // Clipped to the bitmap, whichever of the two is smaller.
    EXPECT_EQ(Preview(dialog, std::min(client.right, kThumbnailWidth) - 1, 0), kGreen);
    if (client.right > kThumbnailWidth) {
      EXPECT_EQ(Preview(dialog, kThumbnailWidth, 0), kGrey);
    }
    ClickItem(dialog, platform::IDCANCEL);
  });
}

TEST_F(SaveLoadDialogTest, LoadModeEnablesItsButtonsOnlyForSlotsThatExist) {
  WriteSlot(4, "four");
  WriteSlot(5, "bad thumbnail", 1, false);
  EXPECT_EQ(Run(kLoadMode, [](WindowHandle dialog) {
              // g_lastSaveSlot is -1 after the fixture's reset, so no line is selected, none has
              // the mark and the preview starts grey.
              EXPECT_EQ(Selected(dialog), platform::LB_ERR);
              EXPECT_EQ(Line(dialog, 3)[0], u' ');
              EXPECT_EQ(Preview(dialog, 0, 0), kGrey);
              EXPECT_TRUE(platform::IsWindowVisible(platform::GetDlgItem(dialog, kCommentButton)));
              EXPECT_EQ(platform::GetDlgItemText(dialog, platform::IDOK, 16), u"&OK");
              ClickListItem(dialog, kSlotList, 3);
              // The casts give the braced list a single element type, which the loop needs to
              // deduce it.
              for (const int32_t id : {int32_t{platform::IDOK}, int32_t{kCommentButton}, int32_t{kDeleteButton}})
                EXPECT_TRUE(Enabled(dialog, id)) << id;
              EXPECT_EQ(Comment(dialog), u"four");
              EXPECT_EQ(Preview(dialog, 0, 0), kRed);
              ClickListItem(dialog, kSlotList, 4);
              EXPECT_EQ(Preview(dialog, 0, 0), kGrey);  // its header is not a thumbnail's
              ClickListItem(dialog, kSlotList, 6);
              for (const int32_t id : {int32_t{platform::IDOK}, int32_t{kCommentButton}, int32_t{kDeleteButton}})
                EXPECT_FALSE(Enabled(dialog, id)) << id;
              EXPECT_EQ(Comment(dialog), u"");
              EXPECT_EQ(Preview(dialog, 0, 0), kGrey);
              DoubleClickListItem(dialog, kSlotList, 6);  // an empty slot: nothing
              ClickListItem(dialog, kSlotList, 3);
              ClickItem(dialog, platform::IDOK);
            }),
            3);
}

TEST_F(SaveLoadDialogTest, SavingAsksBeforeItOverwrites) {
  WriteSlot(2, "old");
  // Slot 2 was written at page 1, so page 2 in a file shows that it was really saved anew.
  TextScript::g_currentPage = 2;
  const struct {
    const char* name;
    int32_t line;
    std::deque<int> answers;
    int32_t result;
    std::vector<std::pair<std::u16string, std::u16string>> boxes;
  } cases[] = {
      {"an empty slot saves without a question", 5, {}, 5, {}},
      {"No keeps the old save", 1, {platform::IDNO}, -1, {{u"2番のデータに上書きしてもよろしいですか？", u"上書き"}}},
      {"Yes overwrites", 1, {platform::IDYES}, 1, {{u"2番のデータに上書きしてもよろしいですか？", u"上書き"}}},
  };
  // The cases share slot 2 and depend on their order: No must come before Yes, which replaces the
  // file.
  for (const auto& c : cases) {
    // The first case leaves 5 here, which would fail the check for -1 after the answer No.
    g_lastSaveSlot = -1;
    platform::ClearMessageBoxLog();
    AnswerBoxes(c.answers);
    const Bytes before = ReadBytes(SlotName(2));
    const int32_t line = c.line;
    EXPECT_EQ(Run(kSaveMode,
                  [line](WindowHandle dialog) {
                    ClickListItem(dialog, kSlotList, line);
                    // The typed text is added to the comment already in the field: "old" becomes
                    // "oldx", while an empty slot gives "x".
                    TypeText(dialog, kCommentEdit, u"x");
                    ClickItem(dialog, platform::IDOK);
                    // A question answered No leaves the dialog open.
                    if (platform::IsWindowVisible(dialog)) ClickItem(dialog, platform::IDCANCEL);
                  }),
              c.result)
        << c.name;
    EXPECT_EQ(Boxes(), c.boxes) << c.name;
    EXPECT_EQ(g_lastSaveSlot, c.result) << c.name;
    if (c.result == -1) {
      EXPECT_EQ(ReadBytes(SlotName(2)), before) << c.name;
      continue;
    }
    const std::optional<SlotContents> saved = ReadSlotFile(c.result + 1);
    ASSERT_TRUE(saved) << c.name;
    EXPECT_EQ(saved->page, 2) << c.name;
    uint8_t header[kSlotHeaderBytes];
    ReadSlotHeader(c.result + 1, header);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header + kSlotCommentOffset)), c.line == 1 ? "oldx" : "x") << c.name;
  }
}

TEST_F(SaveLoadDialogTest, ASaveThatFailsSaysSoAndEndsWithNoSlot) {
  // A folder with the temporary file's name keeps the save from being written.
  ASSERT_TRUE(platform::CreateDirectories(dir_.File(SlotName(6) + ".tmp")));
  // Neither the chosen line, 5, nor the result, -1, so a failed save that changed it would be
  // noticed.
  g_lastSaveSlot = 1;
  EXPECT_EQ(Run(kSaveMode,
                [](WindowHandle dialog) {
                  ClickListItem(dialog, kSlotList, 5);
                  ClickItem(dialog, platform::IDOK);
                }),
            -1);
  EXPECT_EQ(Boxes(), (std::vector<std::pair<std::u16string, std::u16string>>{
                         {u"6番のデータをセーブできませんでした。", u"セーブ"}}));
  EXPECT_EQ(g_lastSaveSlot, 1);
  EXPECT_FALSE(SlotExists(6));
}

TEST_F(SaveLoadDialogTest, DeletingAsksAndLeavesNoLineSelected) {
  for (const int answer : {platform::IDNO, platform::IDYES}) {
    // Written again in each pass, so both answers start with slot 7 present.
    WriteSlot(7, "seven");
    platform::ClearMessageBoxLog();
    AnswerBoxes({answer});
    Run(kLoadMode, [answer](WindowHandle dialog) {
      ClickListItem(dialog, kSlotList, 6);
      ClickItem(dialog, kDeleteButton);
      if (answer == platform::IDYES) {
        EXPECT_EQ(Line(dialog, 6), u" 07" + kEmptyLine);
        EXPECT_EQ(Selected(dialog), platform::LB_ERR);
        ClickItem(dialog, platform::IDOK);  // nothing is chosen: nothing happens
        EXPECT_TRUE(platform::IsWindowVisible(dialog));
      } else {
        EXPECT_EQ(Selected(dialog), 6);
      }
      ClickItem(dialog, platform::IDCANCEL);
    });
    // One box in both passes: after Yes, the click on OK with no line selected raised no further
    // box.
    EXPECT_EQ(Boxes(), (std::vector<std::pair<std::u16string, std::u16string>>{
                           {u"7番のデータを削除してもよろしいですか？", u"削除"}}));
    EXPECT_EQ(SlotExists(7), answer == platform::IDNO);
  }
}

TEST_F(SaveLoadDialogTest, CommentsAreStoredByTheButtonAndByEnterInTheirField) {
  WriteSlot(8, "before");
  EXPECT_EQ(Run(kLoadMode, [](WindowHandle dialog) {
              ClickListItem(dialog, kSlotList, 7);
              TypeText(dialog, kCommentEdit, u"!");
              ClickItem(dialog, kCommentButton);
              // The first 31 characters end with the new comment: 24 for the mark, number, date
              // and time with their spaces, and 7 for "before!". The padding after it is left out.
              EXPECT_EQ(Line(dialog, 7).substr(0, 31), u" 08 2024/05/17 13:04:59 before!");
              EXPECT_EQ(Selected(dialog), 7);
              // Enter while the comment field has the focus stores, then the list has the focus.
              TypeText(dialog, kCommentEdit, u"?");
              PressDialogKey(dialog, DialogKey::kEnter);
              EXPECT_TRUE(platform::IsWindowVisible(dialog));
              EXPECT_EQ(Comment(dialog), u"before!?");
              EXPECT_EQ(platform::GetFocus(), platform::GetDlgItem(dialog, kSlotList));
              // The same key does different work by focus: it stored the comment before, and with
              // the list focused it loads slot 8, giving 7.
              PressDialogKey(dialog, DialogKey::kEnter);  // now it loads
            }),
            7);
  // Read from the file after the dialog has closed, so both the button and Enter must have written
  // it.
  uint8_t header[kSlotHeaderBytes];
  ReadSlotHeader(8, header);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header + kSlotCommentOffset)), "before!?");
}

TEST_F(SaveLoadDialogTest, LongCommentsAreCutAt32Bytes) {
  WriteSlot(9, "");
  Run(kLoadMode, [](WindowHandle dialog) {
    ClickListItem(dialog, kSlotList, 8);
    // 17 characters, 33 bytes: the last one does not fit.
    CommitInput(dialog, kCommentEdit, u"a" + std::u16string(16, u'あ'));
    ClickItem(dialog, kCommentButton);
    ClickItem(dialog, platform::IDCANCEL);
  });
  uint8_t header[kSlotHeaderBytes];
  ReadSlotHeader(9, header);
  // The first 15 wide characters and the "a" take 31 bytes. The sixteenth would need bytes 32 and
  // 33, so it is dropped whole; a plain cut at 32 would leave half a character.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(header + kSlotCommentOffset)),
            "a" + platform::Utf16ToCp932(std::u16string(15, u'あ')));
}

TEST_F(SaveLoadDialogTest, OnlySlotsTheScriptCanStartFromAreLoaded) {
  WriteSlot(10, "page 2", 2);
  WriteSlot(11, "page 9", 9);
  EXPECT_EQ(Run(kLoadMode, [](WindowHandle dialog) {
              DoubleClickListItem(dialog, kSlotList, 10);
              EXPECT_TRUE(platform::IsWindowVisible(dialog));
              DoubleClickListItem(dialog, kSlotList, 9);
            }),
            9);
  // One box for the two double clicks, so the slot at page 2 loaded without a message.
  EXPECT_EQ(Boxes(), (std::vector<std::pair<std::u16string, std::u16string>>{
                         {u"11番のデータはロードできません。", u"ロード"}}));
  // Save mode takes no double click.
  EXPECT_EQ(Run(kSaveMode, [](WindowHandle dialog) {
              DoubleClickListItem(dialog, kSlotList, 9);
              EXPECT_TRUE(platform::IsWindowVisible(dialog));
              ClickItem(dialog, platform::IDCANCEL);
            }),
            -1);
}

// Uses the game window fixture because the dialog is placed over g_hWnd. It does not derive from
// SaveTest, so it brings its own data folder, which holds no slots.
class SaveLoadDialogOverTheWindowTest : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    g_dataFolder = folder_.Path() + u"/";
  }
  void TearDown() override {
    // The folder goes away with the fixture, so the global path must not outlast the test.
    g_dataFolder.clear();
    GameWindowTest::TearDown();
  }
  TempDir folder_;
};

TEST_F(SaveLoadDialogOverTheWindowTest, OpensCentredOverTheMainWindow) {
  DialogScript script({[](WindowHandle dialog) {
    const RECT owner = platform::GetWindowRect(g_hWnd);
    const RECT own = platform::GetWindowRect(dialog);
    // Within the frame's thickness, which the toolkit knows only once the dialog is shown.
    EXPECT_NEAR(own.left - owner.left, owner.right - own.right, 4);
    EXPECT_NEAR(own.top - owner.top, owner.bottom - own.bottom, 4);
  }});
  // The step chooses no slot, so the result is -1.
  EXPECT_EQ(SaveLoadDialog(kLoadMode), -1);
}

}  // namespace
}  // namespace save_test
