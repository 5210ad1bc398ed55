#pragma once
// The document tree that the XML reader builds: elements with their attributes, and text runs.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace XML {

struct Attribute {
  std::u16string name;
  std::u16string value;
};
using AttributeList = std::vector<Attribute>;

class Node {
 public:
  enum Type : int32_t { kElement = 0, kText = 1 };

  Node(Type nodeType, Node* parentNode) : parent(parentNode), type(nodeType) {}
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;
  ~Node() { Clear(); }

  // The first child whose name is exactly name (text children have an empty name), or NULL.
  Node* FindChild(std::u16string_view childName) const;
  // Every child of that name, in document order.
  std::vector<Node*> FindChildren(std::u16string_view childName) const;
  // The first attribute of that exact name, or NULL.
  const Attribute* FindAttribute(std::u16string_view attributeName) const;
  // The texts of the text children joined with nothing between them.
  std::u16string GetText() const;
  // Frees the children and their subtrees (without recursing, so any depth is safe) and the
  // node's own strings and lists.
  void Clear();

  size_t ChildCount() const { return children.size(); }

  Node* parent;
  Type type;
  std::u16string name;  // elements
  AttributeList attributes;
  std::vector<std::unique_ptr<Node>> children;
  std::u16string text;  // text nodes
};

}  // namespace XML
