/*
 * Supplies the thumbnail screen with the scenes' unlock test and their action. PlayScene finds the
 * page of the label named by the entry's flag, hides the thumbnails and runs the script from there
 * under a ReplayMode guard. A result below kFirstLoadResult returns to the thumbnails, a higher
 * one leaves by exception.
 */
#include "script/scr_gui/extras/scene_replay.h"

#include <string>

#include "lib/ascii_case.h"
#include "lib/debug.h"
#include "lib/text_util.h"
#include "lib/xml_node.h"
#include "main/main_menu.h"
#include "main/menu_state.h"
#include "main/shell_globals.h"
#include "script/scr_gui/extras/thumbnail_screen.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/script_group_app.h"
#include "script/scr_gui/story/scene_records.h"
#include "script/scr_gui/title/config_document.h"
#include "script/script_exception.h"
#include "script/script_group.h"

namespace {

constexpr int32_t kFirstLoadResult = 2;
constexpr size_t kMenuTextCapacity = 128;

bool IsRecorded(std::u16string_view flag) {
  return g_gameGroup && ContainsIgnoringAsciiCase(g_gameGroup->sceneNames, flag);
}

// Replay mode and the back-to-title item's text, for as long as a scene plays.
class ReplayMode {
 public:
  // The old text is saved before it is replaced, cut to 127 characters.
  ReplayMode() : titleText_(MainMenuItemText(kCmdTitle).substr(0, kMenuTextCapacity - 1)) {
    EnableMenuCommand(kCmdTitle, true);
    EnableMenuCommand(kCmdLoad, true);
    SetMenuCommandText(kCmdTitle, u"再生メニューに戻る(&X)");
    TextScript::g_replayMode = 1;
  }
  ~ReplayMode() {
    TextScript::g_replayMode = 0;
    SetMenuCommandText(kCmdTitle, titleText_);
  }
  ReplayMode(const ReplayMode&) = delete;
  ReplayMode& operator=(const ReplayMode&) = delete;

 private:
  std::u16string titleText_;
};

void PlayScene(ThumbnailScreen& screen, const XML::Node& entry) {
  // Only unlocked entries get here, and for those IsRecorded has already seen a flag and a game
  // group, so neither pointer is null.
  const std::u16string* flag = ConfigAttribute(&entry, u"flag");
  int32_t page = 0;
  try {
    page = g_gameGroup->JumpTarget(*flag)->page;
  } catch (const TextScript::ScriptError2& error) {
    // The page stays: the player learns what the script lacks.
    DebugPrintf(u"%s(%d): %s\n", g_gameGroup->file, error.line, error.Message());
    MessageBoxF(g_hWnd, u"エラー", u"%s", error.Message());
    return;
  }
  // Hidden only once the label is found, so the thumbnails stay behind the error box above.
  screen.HidePage();
  int32_t result = 0;
  {
    const ReplayMode replay;
    ClearSceneRecordStates();
    result = g_gameGroup->Run(page);
  }
  // Thrown after the inner block, when replay mode is off and the menu text restored. The
  // exception also skips the rebuilding of the thumbnail page.
  if (result >= kFirstLoadResult) throw ScriptException{kScriptLoadSlot};
}

const ThumbnailKind kReplay{u"sceneplay", u"title/s_p%d", u"title/s_thumb1", nullptr, &g_titleBgmName, &IsRecorded,
                            &PlayScene};

}  // namespace

void SceneReplay() { RunThumbnailScreen(kReplay); }
