/*
 * Turns error codes into texts and raises a script error as the program's own exception. Reporting
 * first writes a line to the debugger output and then throws, so the text is there even if a
 * handler drops the exception.
 */
#include "script/script_error.h"

#include "lib/debug.h"
#include "lib/exception.h"

namespace TextScript {
namespace {

// Indexed by code, so an entry's place must equal its number: kScriptErrorBadParameter, 6, finds
// "0006". A new code also needs a larger kScriptErrorCodeCount.
constexpr std::u16string_view kErrorTexts[kScriptErrorCodeCount] = {
    u"0000: None",
    u"0001: 不明なコマンドです",
    u"0002: 文字列の書き方に間違いがあります",
    u"0003: ラベルはすでに定義されています",
    u"0004: ラベルが定義されていません",
    u"0005: 使われている変数は存在しません",
    u"0006: パラメータの指定に間違いがあります",
    u"0007: 対応する IF コマンドがありません",
    u"0008: 対応する WHILE / SWITCH コマンドがありません",
    u"0009: 計算式に間違いがあります",
    u"0010: 音楽番号が範囲を超えています",
    u"0011: CG番号が範囲を超えています",
    u"0012: CGデータがロードされていません",
    u"0013: スプライトが作成されていません",
    u"0014: メニューが見つかりません",
    u"0015: 文字列以外で全角文字が使われています",
};

}  // namespace

std::u16string_view ScriptErrorText(int32_t code) {
  return code >= 0 && code < kScriptErrorCodeCount ? kErrorTexts[code] : kErrorTexts[0];
}

void ReportScriptError(std::u16string_view reportFormat, std::u16string_view file, int32_t line,
                       std::u16string_view message) {
  DebugPrintf(reportFormat, file, line, message);
  ThrowException(file, line, 0, 0, u"%s", message);
}

}  // namespace TextScript
