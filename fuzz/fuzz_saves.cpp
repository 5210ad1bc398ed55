// Reads the input as a slot file and as "save00.dat" through every reader of the save files, and
// its first bytes as a thumbnail header for the dialog's preview. The slot file is the input with
// the thumbnail area put in after its first 60 bytes, so that the mutations reach the scene
// records, the backlog and the variables.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dxdraw/files/dib_section.h"
#include "fuzz_file.h"
#include "main/shell_globals.h"
#include "platform/cp932.h"
#include "platform/file.h"
#include "script/script_group.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/saves/save_files.h"
#include "script/scr_gui/saves/slot_preview.h"
#include "script/scr_gui/script_group_app.h"
#include "script/variables.h"

namespace {

struct SaveFolder {
  SaveFolder() : systemData("save00.dat") {
    g_dataFolder = systemData.Folder() + u"/";
    platform::CreateDirectories(g_dataFolder + u"save");
    script.Compile(platform::Utf16ToCp932(u"一\n\n二\n\n三\n"), "fuzz.txt");
    preview.Create(123, 115, 24);
  }
  ~SaveFolder() {
    platform::RemoveFile(SaveSlotPath(1));
    ::rmdir(platform::NativePath(g_dataFolder + u"save").c_str());
  }
  fuzz::InputFile systemData;
  TextScript::ScriptStateGroup script;
  DxDraw::DibSection preview;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SaveFolder folder;
  std::vector<uint8_t> slot(data, data + size);
  if (size > kThumbnailOffset) slot.insert(slot.begin() + kThumbnailOffset, kThumbnailBytes, uint8_t{0});
  platform::WriteFileBytes(SaveSlotPath(1), slot.data(), slot.size());
  folder.systemData.Write(data, size);

  g_backlog = std::make_unique<std::deque<BacklogEntry>>();
  g_seenCgList = std::make_unique<std::vector<std::u16string>>();
  uint8_t header[kSlotHeaderBytes];
  ReadSlotHeader(1, header);
  static uint8_t thumbnail[kThumbnailBytes];
  ReadSlotThumbnail(1, thumbnail);
  std::copy_n(data, std::min(size, kThumbnailInfoBytes), thumbnail);
  DrawSlotPreview(folder.preview, thumbnail);
  IsSlotLoadable(1, folder.script);
  LoadGameSlot(1);
  {
    ScriptStateGroup_App group;
    ReadSystemData(group);
  }
  g_backlog.reset();
  g_seenCgList.reset();
  TextScript::ClearVariableMap(TextScript::g_variableTable);
  TextScript::ClearVariableSnapshot();
  return 0;
}
