/*
 * Builds a node tree from the parser's events. ParseDocument passes a TreeBuilder as the context:
 * a start tag pushes its element on the open stack, text goes to the innermost open element, and
 * an end tag pops. Nodes are owned by their parent or by root, while the stack holds plain
 * pointers to them.
 */
#include "lib/xml_document.h"

namespace XML {

bool OnText(void* context, std::u16string_view text) {
  auto& builder = *static_cast<TreeBuilder*>(context);
  if (builder.open.empty()) return true;
  Node* parent = builder.open.back();
  auto node = std::make_unique<Node>(Node::kText, parent);
  node->text = text;
  parent->children.push_back(std::move(node));
  return true;
}

bool OnStartElement(void* context, std::u16string_view name, const AttributeList& attributes) {
  auto& builder = *static_cast<TreeBuilder*>(context);
  Node* parent = builder.open.empty() ? nullptr : builder.open.back();
  auto node = std::make_unique<Node>(Node::kElement, parent);
  node->name = name;
  node->attributes = attributes;
  // Taken before the move below empties node.
  Node* element = node.get();
  // The root is replaced only while the stack is empty, so no open pointer is left dangling.
  if (parent) parent->children.push_back(std::move(node));
  else builder.root = std::move(node);  // a later top-level element replaces (and frees) the earlier one
  builder.open.push_back(element);
  return true;
}

bool OnEndElement(void* context, std::u16string_view) {
  auto& builder = *static_cast<TreeBuilder*>(context);
  // The parser reports an end tag even when no element is open.
  if (!builder.open.empty()) builder.open.pop_back();
  return true;
}

std::unique_ptr<Node> ParseDocument(const void* bytes, size_t size, uint32_t options) {
  static constexpr Callbacks kTreeCallbacks = {AcceptAll, OnText, OnStartElement, OnEndElement, AcceptAll};
  CMemoryReaderSJIS reader(bytes, size);
  TreeBuilder builder;
  Parser parser;
  // On an error the partly built tree is freed with builder.
  if (parser.Parse(reader, kTreeCallbacks, &builder, options) == Parser::kSyntaxError) return nullptr;
  return std::move(builder.root);
}

}  // namespace XML
