// Parses the input as a document and walks the tree with every query.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "lib/xml_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto root = XML::ParseDocument(data, size, XML::kTrimLines);
  if (!root) return 0;
  std::vector<const XML::Node*> pending{root.get()};
  while (!pending.empty()) {
    const XML::Node* node = pending.back();
    pending.pop_back();
    node->GetText();
    node->FindAttribute(u"name");
    node->FindChildren(node->name);
    for (const auto& child : node->children) pending.push_back(child.get());
  }
  return 0;
}
