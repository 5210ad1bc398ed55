#include "script/scr_gui/title/config_document.h"

#include <algorithm>
#include <climits>

#include "archive/archive.h"
#include "lib/debug.h"
#include "lib/xml_document.h"
#include "main/shell_globals.h"

namespace {

constexpr std::u16string_view kConfigName = u"config.xml";

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// One "%d": blanks, a sign and at least one digit; clamped to 32 bits.
bool ReadNumber(std::u16string_view text, size_t& pos, int32_t& out) {
  size_t i = pos;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  if (i >= text.size() || !IsDigit(text[i])) return false;
  int64_t value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) value = std::min<int64_t>(value * 10 + (text[i] - u'0'), INT64_C(1) << 32);
  out = static_cast<int32_t>(std::clamp<int64_t>(negative ? -value : value, INT32_MIN, INT32_MAX));
  pos = i;
  return true;
}

}  // namespace

std::unique_ptr<XML::Node> LoadConfigDocument() {
  uint32_t size = 0;
  const std::unique_ptr<char[]> text(g_scriptArchive ? LoadArchiveText(g_scriptArchive, kConfigName, &size) : nullptr);
  std::unique_ptr<XML::Node> document = text ? XML::ParseDocument(text.get(), size, XML::kTrimLines) : nullptr;
  if (!document) DebugPrintf(u"%s: missing or not well formed; the layout keeps its defaults\n", kConfigName);
  return document;
}

const XML::Node* ConfigChild(const XML::Node* parent, std::u16string_view name) {
  return parent ? parent->FindChild(name) : nullptr;
}

const std::u16string* ConfigAttribute(const XML::Node* element, std::u16string_view name) {
  const XML::Attribute* attribute = element ? element->FindAttribute(name) : nullptr;
  return attribute ? &attribute->value : nullptr;
}

size_t ScanNumbers(std::u16string_view text, std::span<int32_t> targets) {
  size_t pos = 0;
  for (size_t n = 0; n < targets.size(); ++n) {
    if (n > 0 && (pos >= text.size() || text[pos++] != u',')) return n;
    if (!ReadNumber(text, pos, targets[n])) return n;
  }
  return targets.size();
}

size_t ScanConfigNumbers(const XML::Node* element, std::u16string_view name, std::span<int32_t> targets) {
  const std::u16string* value = ConfigAttribute(element, name);
  return value ? ScanNumbers(*value, targets) : 0;
}
