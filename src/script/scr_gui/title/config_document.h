#pragma once
// "config.xml" of the script archive, the game's layout, as its readers take it: the document,
// null-safe look-ups of elements and attributes, and numbers read as the layout writes them
// ("%d", "%d,%d", ...). The document is outside input: its readers check every value before use.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "lib/xml_node.h"

// The document element, parsed with trimmed lines; NULL when the member is missing or not well
// formed (said on the debugger output).
std::unique_ptr<XML::Node> LoadConfigDocument();

// The first child element of that exact name; NULL when there is none or no parent.
const XML::Node* ConfigChild(const XML::Node* parent, std::u16string_view name);
// The attribute's value; NULL when it or the element is missing.
const std::u16string* ConfigAttribute(const XML::Node* element, std::u16string_view name);

// The comma-separated numbers at the start of the text into the targets, as swscanf with "%d,%d..."
// reads them: each may have blanks and a sign before it; at the first text that does not match
// the reading stops and the targets left keep their values. Returns the count stored.
size_t ScanNumbers(std::u16string_view text, std::span<int32_t> targets);
// ScanNumbers of the attribute; 0 when it is missing.
size_t ScanConfigNumbers(const XML::Node* element, std::u16string_view name, std::span<int32_t> targets);
