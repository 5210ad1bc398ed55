/*
 * Describes the dialog as data: each entry gives a control's identifier, kind, caption, place,
 * size and styles, and the dialog procedure tells the controls apart by those identifiers.
 */
#include "script/scr_gui/saves/save_load_dialog.h"

namespace {

using platform::ControlKind;

// The order matters: Tab moves through the WS_TABSTOP entries as they stand here. LBS_NOTIFY makes
// the list report selection changes and double-clicks.
constexpr platform::DialogControl kControls[] = {
    {platform::IDC_STATIC, ControlKind::kStatic, u"スロット", 7, 7, 40, 8},
    {platform::IDC_STATIC, ControlKind::kStatic, u"更新日時", 52, 7, 60, 8},
    {platform::IDC_STATIC, ControlKind::kStatic, u"コメント", 122, 7, 60, 8},
    {kSlotList, ControlKind::kListBox, u"", 7, 18, 274, 192,
     platform::WS_TABSTOP | platform::WS_VSCROLL | platform::LBS_NOTIFY},
    {kPreviewPicture, ControlKind::kBitmap, u"", 302, 28, 83, 72, platform::WS_BORDER},
    {kDeleteButton, ControlKind::kPushButton, u"削除(&D)", 287, 138, 50, 14, platform::WS_TABSTOP},
    {platform::IDC_STATIC, ControlKind::kStatic, u"コメント入力", 288, 159, 60, 8},
    {kCommentEdit, ControlKind::kEdit, u"", 287, 169, 107, 12, platform::WS_TABSTOP},
    {kCommentButton, ControlKind::kPushButton, u"修正", 352, 187, 30, 14, platform::WS_TABSTOP},
    {platform::IDOK, ControlKind::kDefPushButton, u"&OK", 289, 221, 50, 14, platform::WS_TABSTOP},
    {platform::IDCANCEL, ControlKind::kPushButton, u"ｷｬﾝｾﾙ", 350, 221, 50, 14, platform::WS_TABSTOP},
};

}  // namespace

// This title is replaced by OnInitDialog according to the mode.
const platform::DialogTemplate kSaveLoadDialogTemplate{u"セーブ", 0, 0, 407, 242, 0, u"ＭＳ Ｐゴシック", 9, kControls};
