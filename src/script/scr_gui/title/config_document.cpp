/*
 * Loads the layout document and offers look-ups that pass a null on, so a reader can chain
 * element, attribute and numbers and test just the final result. The number scan fills a caller's
 * span and reports how many entries it stored, which lets defaults placed there beforehand survive
 * a short or missing value.
 */
#include "script/scr_gui/title/config_document.h"

#include <optional>

#include "archive/archive.h"
#include "lib/debug.h"
#include "lib/text_util.h"
#include "lib/xml_document.h"
#include "main/shell_globals.h"

namespace {

constexpr std::u16string_view kConfigName = u"config.xml";

}  // namespace

std::unique_ptr<XML::Node> LoadConfigDocument() {
  uint32_t size = 0;
  // No archive and no such member both end as a null text, so they share the message and the null
  // return below.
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
    // The comma must follow the digits directly: "10,20" fills two targets, but "10 ,20" stops at
    // the blank and returns 1. Text after the last target is not looked at.
    if (n > 0 && (pos >= text.size() || text[pos++] != u',')) return n;
    // One "%d": blanks, a sign and at least one digit; clamped to 32 bits.
    const std::optional<int32_t> number = ReadDecimal(text, pos);
    if (!number) return n;
    targets[n] = *number;
  }
  return targets.size();
}

size_t ScanConfigNumbers(const XML::Node* element, std::u16string_view name, std::span<int32_t> targets) {
  const std::u16string* value = ConfigAttribute(element, name);
  return value ? ScanNumbers(*value, targets) : 0;
}
