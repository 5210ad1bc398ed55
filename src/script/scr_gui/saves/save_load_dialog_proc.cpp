/*
 * Answers the dialog's messages against one shared state, g_open, which WM_INITDIALOG fills and
 * End clears; commands that arrive outside that span are ignored. Selecting a line reads the
 * slot's file again for its comment and thumbnail, and storing a comment refills the list and
 * repeats that step. Saving, loading and cancelling finish through End, whose result is a slot
 * index or -1, while the handlers themselves work with slot numbers from 1.
 */
#include <memory>
#include <string>

#include "dxdraw/files/dib_section.h"
#include "platform/cp932.h"
#include "platform/format.h"
#include "platform/message_box.h"
#include "script/scr_gui/dialogs/dialog_common.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/saves/save_files.h"
#include "script/scr_gui/saves/save_load_dialog.h"
#include "script/scr_gui/saves/slot_header.h"
#include "script/scr_gui/saves/slot_preview.h"
#include "script/scr_gui/script_group_app.h"

namespace {

using platform::WindowHandle;

// Counts characters in the edit field, not bytes: 32 full-width characters take 64 bytes in CP932,
// of which CommentText keeps the first 32, that is 16 characters.
constexpr int32_t kCommentChars = 32;

// The dialog is modal, so one is open at a time.
struct OpenDialog {
  // Borrowed from the caller; null while no dialog is open, which the procedure tests before it
  // handles a command.
  const SaveLoadDialogParams* params = nullptr;
  bool commentHasFocus = false;  // load mode only
  // Null when the bitmap could not be created; the dialog then works without a picture.
  std::unique_ptr<DxDraw::DibSection> preview;
};
OpenDialog g_open;

// Dereferences g_open.params, so it may be called only after OnInitDialog has set it and before
// End.
bool LoadMode() { return g_open.params->mode == kLoadMode; }

intptr_t ListMessage(WindowHandle dialog, uint32_t message, uintptr_t wParam = 0, intptr_t lParam = 0) {
  return platform::SendDlgItemMessage(dialog, kSlotList, message, wParam, lParam);
}

// The selected line's slot number, or 0.
int32_t SelectedSlot(WindowHandle dialog) {
  const intptr_t line = ListMessage(dialog, platform::LB_GETCURSEL);
  return line == platform::LB_ERR ? 0 : static_cast<int32_t>(line) + 1;
}

// The messages of a closing dialog find nothing open.
void End(WindowHandle dialog, intptr_t result) {
  // Clearing comes first, so a command sent while the window closes, such as EN_KILLFOCUS, stops
  // at the procedure's params test. It also destroys the preview, and LoadMode must not be called
  // after it.
  g_open = OpenDialog{};
  platform::EndDialog(dialog, result);
}

int Ask(WindowHandle dialog, std::u16string_view format, int32_t slot, std::u16string_view caption, uint32_t style) {
  return platform::ShowMessageBox(dialog, platform::Format(format, slot), caption, style);
}

// The comment as the file keeps it: at most 32 bytes, cut on a whole character.
std::string CommentText(WindowHandle dialog) {
  char field[kSlotCommentMaxBytes + 1];
  platform::Utf16ToCp932Field(platform::GetDlgItemText(dialog, kCommentEdit, kCommentChars + 1), field, sizeof field);
  return field;
}

// A null thumbnail paints the picture grey, which is how an empty slot replaces the picture shown
// before it.
void ShowPreview(WindowHandle dialog, const uint8_t* thumbnail) {
  if (!g_open.preview) return;
  DrawSlotPreview(*g_open.preview, thumbnail);
  const platform::DialogBitmap bitmap = DxDraw::ToDialogBitmap(*g_open.preview);
  platform::SendDlgItemMessage(dialog, kPreviewPicture, platform::STM_SETIMAGE, platform::IMAGE_BITMAP,
                               reinterpret_cast<intptr_t>(&bitmap));
}

void OnSelectionChange(WindowHandle dialog) {
  const int32_t slot = SelectedSlot(dialog);
  if (!slot) return;
  const bool exists = SlotExists(slot);
  // In load mode these buttons need an existing file. Save mode leaves them alone, because OK must
  // also work on an empty slot.
  if (LoadMode())
    for (const int32_t id : {int32_t{platform::IDOK}, int32_t{kCommentButton}, int32_t{kDeleteButton}})
      platform::EnableWindow(platform::GetDlgItem(dialog, id), exists);
  uint8_t header[kSlotHeaderBytes];
  // Without a file the header stays uninitialised, so it is read only under hasHeader.
  const bool hasHeader = exists && ReadSlotHeader(slot, header);
  platform::SetDlgItemText(dialog, kCommentEdit, hasHeader ? platform::Cp932ToUtf16(SlotHeaderComment(header)) : u"");
  // Static storage keeps the 65576 bytes off the stack; calls can share it because one dialog is
  // open at a time.
  static uint8_t thumbnail[kThumbnailBytes];
  ShowPreview(dialog, exists && ReadSlotThumbnail(slot, thumbnail) ? thumbnail : nullptr);
}

// Resetting the list also drops its selection, so a caller that wants a line chosen has to select
// it again.
void RefillList(WindowHandle dialog) {
  ListMessage(dialog, platform::LB_RESETCONTENT);
  FillSaveSlotList(dialog, *g_open.params);
}

void StoreComment(WindowHandle dialog) {
  const int32_t slot = SelectedSlot(dialog);
  if (!slot) return;
  SetSlotComment(slot, CommentText(dialog));
  RefillList(dialog);
  // The slot was taken before the refill cleared the selection. LB_SETCURSEL sends no
  // LBN_SELCHANGE, so OnSelectionChange is called by hand and shows the comment as it was stored.
  ListMessage(dialog, platform::LB_SETCURSEL, static_cast<uintptr_t>(slot - 1));
  OnSelectionChange(dialog);
}

void DeleteSelected(WindowHandle dialog) {
  const int32_t slot = SelectedSlot(dialog);
  // Save mode does not disable the delete button on empty slots, so this test keeps the question
  // from being asked for them.
  if (!slot || !SlotExists(slot)) return;
  if (Ask(dialog, u"%d番のデータを削除してもよろしいですか？", slot, u"削除", platform::MB_YESNO | platform::MB_ICONQUESTION) !=
      platform::IDYES)
    return;
  DeleteSlot(slot);
  RefillList(dialog);
  OnSelectionChange(dialog);
}

void SaveSelected(WindowHandle dialog) {
  const int32_t slot = SelectedSlot(dialog);
  if (!slot) return;
  // An empty slot is saved without a question; for a used one, any answer but Yes returns to the
  // open dialog with nothing written.
  if (SlotExists(slot) && Ask(dialog, u"%d番のデータに上書きしてもよろしいですか？", slot, u"上書き",
                              platform::MB_YESNO | platform::MB_ICONQUESTION) != platform::IDYES)
    return;
  // Going through CP932 and back hands SaveSlot the comment already cut to what the file can hold.
  if (SaveSlot(slot, platform::Cp932ToUtf16(CommentText(dialog)))) {
    End(dialog, slot - 1);
    return;
  }
  // Only a save that reached the disk counts: the caller's notice and last slot follow the result.
  Ask(dialog, u"%d番のデータをセーブできませんでした。", slot, u"セーブ", platform::MB_OK | platform::MB_ICONEXCLAMATION);
  End(dialog, -1);
}

// A slot is handed on for loading only when the running script can start from it.
void LoadSlot(WindowHandle dialog, int32_t slot) {
  // A double-click gets here without passing the OK button, so its disabled state does not cover
  // empty slots.
  if (!slot || !SlotExists(slot)) return;
  if (!g_gameGroup || !IsSlotLoadable(slot, *g_gameGroup)) {
    Ask(dialog, u"%d番のデータはロードできません。", slot, u"ロード", platform::MB_OK | platform::MB_ICONEXCLAMATION);
    return;
  }
  End(dialog, slot - 1);
}

// Clicking OK moves the focus first, so EN_KILLFOCUS has already cleared commentHasFocus and the
// slot is loaded; only Enter in the field finds it set.
void OnOk(WindowHandle dialog) {
  if (!LoadMode()) {
    SaveSelected(dialog);
  } else if (g_open.commentHasFocus) {
    // Enter in the comment field stores the comment rather than loading.
    StoreComment(dialog);
    // Leaving the field clears commentHasFocus, so the next Enter loads the slot.
    platform::SetFocus(platform::GetDlgItem(dialog, kSlotList));
  } else {
    LoadSlot(dialog, SelectedSlot(dialog));
  }
}

void OnInitDialog(WindowHandle dialog, const SaveLoadDialogParams* params) {
  // Must come first: LoadMode and any command triggered by the calls below read params.
  g_open = OpenDialog{params, false, nullptr};
  platform::SetWindowText(dialog, LoadMode() ? u"ロード" : u"セーブ");
  ListMessage(dialog, platform::WM_SETFONT, reinterpret_cast<uintptr_t>(params->listFont), 1);
  CentreOverOwner(dialog, 0);
  FillSaveSlotList(dialog, *params);
  platform::SendDlgItemMessage(dialog, kCommentEdit, platform::EM_LIMITTEXT, kCommentChars, 0);
  if (!LoadMode()) {
    platform::ShowWindow(platform::GetDlgItem(dialog, kCommentButton), platform::SW_HIDE);
    platform::SetDlgItemText(dialog, platform::IDOK, u"セーブ");
  }
  // The bitmap takes the control's real size in pixels, since the template's numbers are dialog
  // units.
  const RECT client = platform::GetClientArea(platform::GetDlgItem(dialog, kPreviewPicture));
  g_open.preview = std::make_unique<DxDraw::DibSection>();
  if (!g_open.preview->Create(client.right - client.left, client.bottom - client.top, 24)) g_open.preview.reset();
  ShowPreview(dialog, nullptr);
  // With -1 the list has no selection, and OnSelectionChange returns at once.
  ListMessage(dialog, platform::LB_SETCURSEL, static_cast<uintptr_t>(params->selected));
  OnSelectionChange(dialog);
  platform::SetFocus(platform::GetDlgItem(dialog, kSlotList));
}

}  // namespace

intptr_t SaveLoadDialogProc(WindowHandle dialog, uint32_t message, uintptr_t wParam, intptr_t lParam) {
  if (message == platform::WM_INITDIALOG) {
    OnInitDialog(dialog, reinterpret_cast<const SaveLoadDialogParams*>(lParam));
    return 0;  // the focus is set
  }
  if (message != platform::WM_COMMAND || !g_open.params) return 0;
  const int32_t id = static_cast<int32_t>(platform::LowWord(wParam));
  const uint32_t code = platform::HighWord(wParam);
  switch (id) {
    case kSlotList:
      if (code == platform::LBN_SELCHANGE) OnSelectionChange(dialog);
      if (code == platform::LBN_DBLCLK && LoadMode()) LoadSlot(dialog, SelectedSlot(dialog));
      return 1;
    case kCommentEdit:
      if (LoadMode() && code == platform::EN_SETFOCUS) g_open.commentHasFocus = true;
      if (LoadMode() && code == platform::EN_KILLFOCUS) g_open.commentHasFocus = false;
      return 1;
    case platform::IDOK:
      OnOk(dialog);
      return 1;
    case platform::IDCANCEL:
      End(dialog, -1);
      return 1;
    case kCommentButton:
      StoreComment(dialog);
      return 1;
    case kDeleteButton:
      DeleteSelected(dialog);
      return 1;
    default:
      return 0;
  }
}
