/*
 * Supplies RunThumbnailScreen with the album's resources, its test for seen pictures and the
 * handler that shows a chosen entry.
 */
#include "script/scr_gui/extras/cg_album.h"

#include <vector>

#include "lib/xml_node.h"
#include "script/scr_gui/extras/cg_picture.h"
#include "script/scr_gui/extras/thumbnail_screen.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/story/seen_pictures.h"

namespace {

void ShowEntryPictures(ThumbnailScreen& screen, const XML::Node& entry) {
  screen.HidePage();
  const std::vector<std::u16string> names = SplitCommaList(entry.GetText());
  // SplitCommaList returns at least one piece, so the modulo never divides by zero; a single
  // picture follows itself.
  for (size_t i = 0; ShowCgPicture(names[i]) != 0; i = (i + 1) % names.size()) {
  }
}

const ThumbnailKind kAlbum{u"cgalbum", u"title/cg_p%d", u"title/cg_thumb1", &g_cgModeBgmName, nullptr, &IsSeenCg,
                           &ShowEntryPictures};

}  // namespace

void CgAlbum() { RunThumbnailScreen(kAlbum); }
