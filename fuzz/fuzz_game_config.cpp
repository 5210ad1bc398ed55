// Reads the input as "config.xml" through every reader of the game's layout: the globals of the
// system element, the backlog's faces against a face picture, and the album's and the replay's
// layouts with their cells checked against a strip and the screen.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "archive/archive.h"
#include "dxdraw/dxsurface/dx_surface.h"
#include "fuzz_file.h"
#include "lib/combase/com_ptr.h"
#include "lib/xml_node.h"
#include "main/shell_globals.h"
#include "script/scr_gui/boxes/backlog_table.h"
#include "script/scr_gui/extras/thumbnail_layout.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/title/config_document.h"
#include "script/scr_gui/title/game_config.h"

namespace {

struct ConfigFolder {
  ConfigFolder() : config("config.xml"), archive(OpenDirArchive(config.Folder())), picture(DxDraw::CreateSurface(32)) {
    g_scriptArchive = archive.get();
    picture->Create(144, 48);
  }
  fuzz::InputFile config;
  ComPtr<IArchive> archive;
  ComPtr<DxDraw::DxSurface> picture;
};

void ReadLayout(const XML::Node* element, const DxDraw::DxSurface& strip) {
  if (!element) return;
  const ThumbnailLayout layout = ReadThumbnailLayout(*element);
  int64_t index = 0;
  for (const XML::Node* page : layout.pages)
    for (size_t i = 0; i < page->ChildCount(); ++i, ++index) {
      CellInside(strip, 0, index * layout.pitchY, layout.width, layout.height);
      CellInside(strip, layout.pitchX, index * layout.pitchY, layout.width, layout.height);
    }
  for (const AlbumButton& button : {layout.exit, layout.prev, layout.next}) {
    CellInside(strip, button.normalX, button.normalY, button.width, button.height);
    RectOnScreen(button.x, button.y, button.width, button.height);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static ConfigFolder folder;
  folder.config.Write(data, size);
  ReadGameConfig();
  const std::unique_ptr<XML::Node> config = LoadConfigDocument();
  ReadBacklogFaces(config.get(), *folder.picture);
  ReadLayout(ConfigChild(config.get(), u"cgalbum"), *folder.picture);
  ReadLayout(ConfigChild(config.get(), u"sceneplay"), *folder.picture);
  g_chrPositions.clear();
  g_chlPositions.clear();
  return 0;
}
