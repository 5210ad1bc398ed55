#pragma once
// Reading a whole document into a tree.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "lib/xml_node.h"
#include "lib/xml_parser.h"

namespace XML {

// The root element of the code page 932 document (no terminator needed), or NULL on a syntax
// error or when it holds no element. When several top-level elements follow each other, the last
// one is the root; text outside every element is dropped. options: kTrimLines.
std::unique_ptr<Node> ParseDocument(const void* bytes, size_t size, uint32_t options);

// The tree builder's callbacks; their context is a TreeBuilder.
struct TreeBuilder {
  std::unique_ptr<Node> root;
  std::vector<Node*> open;  // the elements not yet closed, innermost last
};
bool OnText(void* context, std::u16string_view text);
bool OnStartElement(void* context, std::u16string_view name, const AttributeList& attributes);
bool OnEndElement(void* context, std::u16string_view name);

}  // namespace XML
