#pragma once
// The save and load dialog (dialog 110): the 99 slots with their time and comment, the thumbnail
// of the chosen one, comment editing and deletion; in save mode it saves into the chosen slot, in
// load mode it gives the slot to load. Slots pass as indexes (number - 1, -1 for none). The menu's
// save and load commands open it with SaveLoadDialog; the title runs the procedure itself.
#include <cstdint>

#include "platform/dialog_host.h"

enum : int32_t {
  kSaveMode = 0,
  kLoadMode = 1,
};

// The controls of the template.
enum : int32_t {
  kSlotList = 1021,
  kCommentEdit = 1023,
  kCommentButton = 1024,  // "修正": stores the comment
  kDeleteButton = 1025,
  kPreviewPicture = 1058,
};

// What the dialog opens with (WM_INITDIALOG's parameter); it must outlive the dialog.
struct SaveLoadDialogParams {
  int32_t mode;
  int32_t slotCount;
  int32_t selected;  // the line marked with '>' and chosen first
  platform::FontHandle listFont;
};

extern const platform::DialogTemplate kSaveLoadDialogTemplate;

// Runs the dialog over the main window with g_lastSaveSlot marked and the fixed-pitch list font;
// after a save, g_lastSaveSlot is the slot saved. The slot index, or -1.
int32_t SaveLoadDialog(int32_t mode);
intptr_t SaveLoadDialogProc(platform::WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Adds one line a slot to the dialog's slot list.
void FillSaveSlotList(platform::WindowHandle dialog, const SaveLoadDialogParams& params);
