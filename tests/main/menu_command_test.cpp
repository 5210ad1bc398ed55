// Menu 110 on the window and every command of the menu and the accelerators, sent as WM_COMMAND
// records through the frame step as a click or a key would send them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dxdraw/device/display.h"
#include "dxdraw/screen/dx_screen.h"
#include "lib/exception.h"
#include "main/main_menu.h"
#include "main/menu_state.h"
#include "main/settings.h"
#include "main/shell_hooks.h"
#include "main/speed_tables.h"
#include "platform/menu_bar.h"
#include "platform/message_box.h"
#include "script/script_exception.h"
#include "support/box_answers.h"
#include "support/game_window.h"

namespace testing_support {
namespace {

// What the stand-in hooks saw.
struct HookLog {
  // Hook calls in the order they came, one entry each, so that a test can compare the whole
  // sequence at once.
  std::vector<std::string> calls;
  // What the save and load dialog returns: a slot number, or -1 for a cancelled dialog.
  int32_t dialogAnswer = -1;
};
// Global because the hooks below capture nothing. SetUp replaces it, so no test sees the calls of
// another.
HookLog g_log;

// Every hook set here only records its call, so a command can be followed to its end without
// opening a dialog. Only the save and load dialog has an answer that steers what the command does
// next.
ShellHooks LoggingHooks() {
  ShellHooks hooks;
  hooks.saveLoadDialog = [](int32_t mode) {
    g_log.calls.push_back(mode == 0 ? "save dialog" : "load dialog");
    return g_log.dialogAnswer;
  };
  hooks.noticeBox = [](std::u16string_view text, uint32_t ms) {
    // The text and the duration are checked here, so a test that expects "notice" in the sequence
    // also covers both arguments.
    g_log.calls.push_back(text == u"セーブしました" && ms == 2000 ? "notice" : "wrong notice");
  };
  hooks.setLoadRequestSlot = [](int32_t slot) { g_log.calls.push_back("load slot " + std::to_string(slot)); };
  hooks.debugWindowDialog = [] { g_log.calls.push_back("variables"); };
  hooks.flagNumberDialog = [] { g_log.calls.push_back("flag number"); };
  hooks.soundSettingsDialog = [] { g_log.calls.push_back("sound settings"); };
  hooks.systemSettingsDialog = [] { g_log.calls.push_back("system settings"); };
  hooks.heroNameDialog = [] { g_log.calls.push_back("hero name"); };
  hooks.manualScreen = [] { g_log.calls.push_back("manual"); };
  return hooks;
}

// Gives each test a window with the full menu, logging hooks and the menu state at its start
// values. Settings, speeds and the script request are globals that commands change, so they are
// saved or cleared around each test.
class MenuCommandTest : public GameWindowTest {
 protected:
  void SetUp() override {
    GameWindowTest::SetUp();
    ResetMenuState();
    LoadMainMenu(app.m_hwnd, true);
    // The application keeps the bar itself, because full screen takes it off the window and the
    // way back has to attach the same one.
    app.m_menu = platform::GetWindowMenuBar(app.m_hwnd);
    g_log = HookLog{};
    SetShellHooks(LoggingHooks());
    saved_ = g_settings;
    savedTextSpeed_ = g_textSpeed;
    savedAutoWait_ = g_autoWait;
    g_scriptRequest = 0;
  }
  // The hooks and the menu listener are detached before the menu state is reset, and the base
  // class takes its window down last. Anything left in these globals would carry over into the
  // next test of the process.
  void TearDown() override {
    SetShellHooks(ShellHooks{});
    SetMenuChangeListener(nullptr);
    ResetMenuState();
    g_settings = saved_;
    g_textSpeed = savedTextSpeed_;
    g_autoWait = savedAutoWait_;
    g_scriptRequest = 0;
    AnswerBoxesByDefault();
    GameWindowTest::TearDown();
  }

  // The command arrives as a click on its item would send it, and the frame step's pump runs it.
  void Command(uint32_t command) {
    // Only the message pump runs, not a whole frame. A frame would turn a script request into an
    // exception and clear it, while here g_scriptRequest can still be read after the command. An
    // exception thrown by the command itself comes out of PumpMessages to the test.
    platform::PostWindowMessage({app.m_hwnd, platform::WM_COMMAND, command, 0});
    PumpMessages();
  }
  // The answer holds for every box until it is replaced; TearDown restores the default.
  void AnswerBoxes(int answer) {
    platform::SetMessageBoxPolicy([answer](const platform::MessageBoxRecord&) { return answer; });
  }

  Settings saved_;
  int32_t savedTextSpeed_ = 0;
  int32_t savedAutoWait_ = 0;
};

TEST_F(MenuCommandTest, TheMenuHasEveryItemInItsPopup) {
  struct Item {
    uint32_t command;
    std::u16string popup;
    std::u16string text;
    bool radio;
  };
  const Item items[] = {
      {40004, u"描画速度", u"通常", true},        {40005, u"描画速度", u"２倍速", true},
      {40006, u"描画速度", u"４倍速", true},      {40007, u"描画速度", u"８倍速", true},
      {40008, u"描画速度", u"１６倍速", true},    {40009, u"描画速度", u"自動", true},
      {40017, u"表示", u"遅い", true},            {40018, u"表示", u"普通", true},
      {40019, u"表示", u"速い", true},            {40020, u"表示", u"最速", true},
      {40022, u"オート速度", u"遅い", true},      {40023, u"オート速度", u"普通", true},
      {40024, u"オート速度", u"速い", true},      {40025, u"オート速度", u"最速", true},
      {40027, u"システム", u"サウンド設定", false}, {40028, u"システム", u"システム設定", false},
      {40029, u"システム", u"名前変更", false},   {40030, u"システム", u"マニュアル", false},
      {40000, u"システム", u"終了(&X)", false},   {40003, u"シナリオ", u"タイトルに戻る(&X)", false},
      {40010, u"シナリオ", u"セーブする(&S)", false}, {40011, u"シナリオ", u"ロードする(&L)", false},
      {40013, u"デバッグ", u"変数表示", false},
  };
  for (const Item& item : items) {
    const platform::MenuItemState state = platform::GetWindowMenuItem(app.m_hwnd, item.command);
    EXPECT_TRUE(state.exists && state.enabled) << item.command;
    EXPECT_EQ(state.popup, item.popup) << item.command;
    EXPECT_EQ(state.text, item.text) << item.command;
    EXPECT_EQ(state.radio, item.radio) << item.command;
  }
  // Having no item does not mean having no command: 40014 still opens a dialog and 40021 still
  // selects an automatic speed when they are sent directly, as other tests here do.
  for (uint32_t none : {40001u, 40002u, 40012u, 40014u, 40021u})
    EXPECT_FALSE(platform::GetWindowMenuItem(app.m_hwnd, none).exists) << none;
  EXPECT_EQ(platform::WindowMenuTitles(app.m_hwnd),
            (std::vector<std::u16string>{u"システム", u"シナリオ", u"デバッグ"}));
  LoadMainMenu(app.m_hwnd, false);  // without -d
  EXPECT_EQ(platform::WindowMenuTitles(app.m_hwnd), (std::vector<std::u16string>{u"システム", u"シナリオ"}));
}

TEST_F(MenuCommandTest, TheBarFollowsTheItemsState) {
  // The state is set through the menu functions and read back from the window's bar, which proves
  // that each change is passed on. The arguments of the radio call are the first and last command
  // of the group and the one to check.
  EnableMenuCommand(40010, false);
  CheckMenuRadioCommand(40004, 40009, 40006);
  SetMenuCommandText(40003, u"戻る(&B)");
  EXPECT_FALSE(platform::GetWindowMenuItem(app.m_hwnd, 40010).enabled);
  EXPECT_TRUE(platform::GetWindowMenuItem(app.m_hwnd, 40006).checked);
  EXPECT_FALSE(platform::GetWindowMenuItem(app.m_hwnd, 40004).checked);
  EXPECT_EQ(platform::GetWindowMenuItem(app.m_hwnd, 40003).text, u"戻る(&B)");
  // Choosing a greyed item is refused, so no command is sent for it.
  EXPECT_FALSE(platform::ChooseWindowMenuItem(app.m_hwnd, 40010));
  // A bar loaded later shows the state set before.
  LoadMainMenu(app.m_hwnd, true);
  EXPECT_FALSE(platform::GetWindowMenuItem(app.m_hwnd, 40010).enabled);
  EXPECT_TRUE(platform::GetWindowMenuItem(app.m_hwnd, 40006).checked);
  // A click on a radio item checks it through its command.
  ASSERT_TRUE(platform::ChooseWindowMenuItem(app.m_hwnd, 40009));
  // Choosing the item only queues its command; the check moves when the frame handles it.
  Frame();
  EXPECT_TRUE(platform::GetWindowMenuItem(app.m_hwnd, 40009).checked);
  EXPECT_FALSE(platform::GetWindowMenuItem(app.m_hwnd, 40006).checked);
}

// The setting N renders one frame in N, so N - 1 are left out: command 40006 sets SkipFrame to 4
// and both counters to 3. The automatic setting 0 starts with nothing left out and adjusts later
// from the drawing time.
TEST_F(MenuCommandTest, DrawingSpeedSetsSkipFrameOnlyWithAScreen) {
  const struct {
    uint32_t command;
    int32_t skipFrame;
    int32_t leftOut;
  } cases[] = {{40004, 1, 0}, {40005, 2, 1}, {40006, 4, 3}, {40007, 8, 7}, {40008, 16, 15}, {40009, 0, 0}};
  // No command sets 3, so finding it unchanged proves that the setting was not written.
  g_settings.SkipFrame = 3;
  Command(40006);
  EXPECT_TRUE(IsMenuCommandChecked(40006));
  EXPECT_EQ(g_settings.SkipFrame, 3);  // no screen yet: only the radio check
  DxDraw::DxScreenSurface32 screen(nullptr, nullptr);
  g_screen = &screen;
  for (const auto& c : cases) {
    // 99 is no result of any case, so both counters must really have been written by the command.
    screen.m_skipReload = screen.m_skipCounter = 99;
    Command(c.command);
    EXPECT_EQ(g_settings.SkipFrame, c.skipFrame) << c.command;
    EXPECT_EQ(screen.m_skipReload, c.leftOut) << c.command;
    EXPECT_EQ(screen.m_skipCounter, c.leftOut) << c.command;
    for (uint32_t id = 40004; id <= 40009; ++id) EXPECT_EQ(IsMenuCommandChecked(id), id == c.command);
  }
  // The screen is a local object, so the global pointer has to be cleared before it goes out of
  // scope.
  g_screen = nullptr;
}

// The index runs against the menu order: the slowest message speed, 40017, selects text index 3
// and the fastest, 40020, index 0. The automatic speeds do the same from 4 down to 1, and index 0
// belongs to 40021.
TEST_F(MenuCommandTest, MessageSpeedsSelectTheirIndexes) {
  const struct {
    uint32_t command;
    int32_t textIndex;  // -1: unchanged
    int32_t autoIndex;
  } cases[] = {{40017, 3, -1}, {40018, 2, -1}, {40019, 1, -1}, {40020, 0, -1},
               {40021, -1, 0}, {40022, -1, 4}, {40023, -1, 3}, {40024, -1, 2}, {40025, -1, 1}};
  for (const auto& c : cases) {
    // Both indexes start from known values in each round, so the group that the command does not
    // belong to must still read 2 or 3 afterwards.
    SetTextSpeedIndex(2);
    SetAutoWaitIndex(3);
    Command(c.command);
    EXPECT_EQ(GetTextSpeedIndex(), c.textIndex < 0 ? 2 : c.textIndex) << c.command;
    EXPECT_EQ(GetAutoWaitIndex(), c.autoIndex < 0 ? 3 : c.autoIndex) << c.command;
    EXPECT_TRUE(IsMenuCommandChecked(c.command));
  }
  // The last command of each group ran long before or just now, yet both are checked: selecting an
  // automatic speed clears only its own group, in which 40021 lost its check.
  EXPECT_TRUE(IsMenuCommandChecked(40020));  // each group keeps its own check
  EXPECT_TRUE(IsMenuCommandChecked(40025));
  EXPECT_FALSE(IsMenuCommandChecked(40021));
}

TEST_F(MenuCommandTest, ExitAsksAndOnlyYesQuits) {
  Command(kCmdExit);  // the default answer is No: the game goes on
  ASSERT_FALSE(platform::MessageBoxLog().empty());
  const platform::MessageBoxRecord box = platform::MessageBoxLog().back();
  EXPECT_EQ(box.text, u"終了してもよろしいですか？");
  EXPECT_EQ(box.caption, u"終了");
  // MB_DEFBUTTON2 puts the default on No, so a hasty Enter does not end the game.
  EXPECT_EQ(box.style, platform::MB_YESNO | platform::MB_ICONQUESTION | platform::MB_DEFBUTTON2);
  EXPECT_EQ(g_quitRequested, 0);
  AnswerBoxes(platform::IDYES);
  try {
    Command(kCmdExit);
    ADD_FAILURE() << "a confirmed exit goes on";
  } catch (const ExceptionHandle& error) {
    EXPECT_EQ(error.type, ExceptionHandle::kTypeQuiet);
  }
  // A confirmed quit goes on ending later frames, so the flag is cleared before the window is torn
  // down and other tests run.
  g_quitRequested = 0;
}

// The first half sends real key events to prove that the accelerator works although the command is
// disabled. The second half sends the command directly, because a whole frame would already have
// thrown the request before it could be read.
TEST_F(MenuCommandTest, CtrlZAsksToStepBackEvenWhileItsCommandIsGreyed) {
  constexpr uint32_t kEvdevLeftCtrl = 29, kEvdevZ = 44;
  EnableMenuCommand(kCmdStepBack, false);  // it has no item, so its key still works
  AnswerBoxes(platform::IDNO);
  PressKey(app.m_hwnd, kEvdevLeftCtrl);
  // Ctrl with Z types the control character 0x1A, the 26th, as Z is the 26th letter.
  PressKey(app.m_hwnd, kEvdevZ, u'\x1A');
  Frame();
  ASSERT_FALSE(platform::MessageBoxLog().empty());
  EXPECT_EQ(platform::MessageBoxLog().back().text, u"シナリオを少し戻ります。よろしいですか？");
  EXPECT_EQ(platform::MessageBoxLog().back().caption, u"確認");
  EXPECT_EQ(g_scriptRequest, 0);
  AnswerBoxes(platform::IDYES);
  Command(kCmdStepBack);
  EXPECT_EQ(g_scriptRequest, 3);
  try {
    Frame();
    ADD_FAILURE() << "no step back";
  } catch (const ScriptException& e) {
    // The exception code is the request less one: 3 becomes 2.
    EXPECT_EQ(e.code, 2);
  }
}

TEST_F(MenuCommandTest, TitleSaveAndLoad) {
  Command(kCmdTitle);
  EXPECT_EQ(g_scriptRequest, 1);
  // No frame runs here to consume the request, so it is cleared by hand for the checks below.
  g_scriptRequest = 0;
  g_log.dialogAnswer = -1;  // cancelled: nothing more
  Command(kCmdSave);
  Command(kCmdLoad);
  EXPECT_EQ(g_log.calls, (std::vector<std::string>{"save dialog", "load dialog"}));
  EXPECT_EQ(g_scriptRequest, 0);
  // Starts an empty log whose dialog now picks slot 4. A save then shows its notice, and a load
  // passes the slot on before it leaves request 2 for the frame step.
  g_log = HookLog{{}, 4};
  Command(kCmdSave);
  Command(kCmdLoad);
  EXPECT_EQ(g_log.calls, (std::vector<std::string>{"save dialog", "notice", "load dialog", "load slot 4"}));
  EXPECT_EQ(g_scriptRequest, 2);
}

TEST_F(MenuCommandTest, DialogsAndTheManual) {
  for (uint32_t command : {40013u, 40014u, 40027u, 40028u, 40029u, 40030u}) Command(command);
  EXPECT_EQ(g_log.calls, (std::vector<std::string>{"variables", "flag number", "sound settings", "system settings",
                                                   "hero name", "manual"}));
  // With no hooks set, each command has to find its hook empty and return; the load in particular
  // must not leave a script request without a chosen slot.
  SetShellHooks(ShellHooks{});  // without the game the commands do nothing
  for (uint32_t command : {40010u, 40011u, 40013u, 40030u}) Command(command);
  EXPECT_EQ(g_scriptRequest, 0);
}

TEST_F(MenuCommandTest, AltEnterSwitchesFullScreenAndF10IsPassedOn) {
  DxDisplay display;
  ASSERT_EQ(display.Create(app.m_hwnd, 800, 600, 24, false, nullptr, 0), 0);
  app.m_display = &display;
  // The high word 1 is how WM_COMMAND marks an accelerator, while a menu click has 0 there. The
  // command must be taken from the low word alone, or the key would match nothing.
  Command(kCmdFullScreen | 0x10000);
  EXPECT_EQ(display.windowed, 0);
  EXPECT_EQ(platform::GetWindowMenu(app.m_hwnd), nullptr);  // no menu bar in full screen
  Command(kCmdFullScreen | 0x10000);
  EXPECT_EQ(display.windowed, 1);
  EXPECT_EQ(platform::GetWindowMenu(app.m_hwnd), app.m_menu);
  platform::ClearMessageBoxLog();
  // Called directly, because the returned 0 is part of the check and a posted message would lose
  // it.
  EXPECT_EQ(app.WindowProc(platform::WM_COMMAND, kCmdMenuKey | 0x10000, 0), 0);
  EXPECT_TRUE(platform::MessageBoxLog().empty());
  // The display is a local object, so the application has to forget it before teardown.
  app.m_display = nullptr;
}

}  // namespace
}  // namespace testing_support
