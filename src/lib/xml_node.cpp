/*
 * Searches a node's direct children and attributes by exact name, joins its text, and frees its
 * subtree. The lookups return plain pointers into what the node owns, so a result must not be used
 * after Clear or the node's destruction.
 */
#include "lib/xml_node.h"

namespace XML {

Node* Node::FindChild(std::u16string_view childName) const {
  for (const auto& child : children)
    if (child->name == childName) return child.get();
  return nullptr;
}

std::vector<Node*> Node::FindChildren(std::u16string_view childName) const {
  std::vector<Node*> found;
  for (const auto& child : children)
    if (child->name == childName) found.push_back(child.get());
  return found;
}

const Attribute* Node::FindAttribute(std::u16string_view attributeName) const {
  for (const Attribute& attribute : attributes)
    if (attribute.name == attributeName) return &attribute;
  return nullptr;
}

std::u16string Node::GetText() const {
  std::u16string joined;
  for (const auto& child : children)
    if (child->type == kText) joined += child->text;
  return joined;
}

void Node::Clear() {
  // Each node is emptied of its children before it dies, so no destructor recurses.
  std::vector<std::unique_ptr<Node>> pending = std::move(children);
  children.clear();
  while (!pending.empty()) {
    std::unique_ptr<Node> node = std::move(pending.back());
    pending.pop_back();
    // Moving the grandchildren to pending keeps the work on the heap, so a deep tree cannot
    // exhaust the call stack.
    for (auto& child : node->children) pending.push_back(std::move(child));
    node->children.clear();
  }
  // parent and type are kept, so a cleared node stays in its place in the tree.
  name.clear();
  attributes.clear();
  text.clear();
}

}  // namespace XML
