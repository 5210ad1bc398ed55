/*
 * Turns the bytes of "config.xml" into the fields of a Layout that the painters read.
 * ReadConfigLayout parses the document and walks its sections, with small helpers that fetch a
 * required child, attribute or list of numbers and throw a runtime_error naming what is missing.
 * Layout is filled in place as the walk goes on, so a throw halfway leaves the earlier fields
 * already set. The story's own maps, labelPictures and compositeNames, are not touched here.
 */
#include "tools/demo_builder/layout.h"

#include <cstdlib>
#include <stdexcept>

#include "lib/ascii_case.h"
#include "lib/xml_document.h"
#include "platform/utf8.h"

namespace demo {
namespace {

std::string Utf8(std::u16string_view text) { return platform::Utf16ToUtf8(text); }

const XML::Node& Child(const XML::Node& node, std::u16string_view name) {
  const XML::Node* child = node.FindChild(name);
  if (!child) throw std::runtime_error("config.xml: no element " + Utf8(name) + " in " + Utf8(node.name));
  return *child;
}

// An attribute that is present but empty passes, so callers that take its first letter check for
// that themselves.
std::u16string Attribute(const XML::Node& node, std::u16string_view name) {
  const XML::Attribute* attribute = node.FindAttribute(name);
  if (!attribute) throw std::runtime_error("config.xml: no attribute " + Utf8(name) + " in " + Utf8(node.name));
  return attribute->value;
}

// The comma-separated numbers of an attribute; all count of them must be there.
std::vector<int> Numbers(const XML::Node& node, std::u16string_view name, size_t count) {
  const std::string text = Utf8(Attribute(node, name));
  std::vector<int> numbers;
  const char* p = text.c_str();
  // With a count of 2, "40,30" gives 40 and 30 and ends on the terminator. "40" stops after one
  // number and "40,30,5" leaves "5" unread, so both fail the check below.
  while (numbers.size() < count) {
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    if (end == p) break;
    numbers.push_back(static_cast<int>(value));
    p = end;
    if (*p != ',') break;
    ++p;
  }
  if (numbers.size() != count || *p != 0)
    throw std::runtime_error("config.xml: " + Utf8(name) + "=\"" + text + "\" does not hold " + std::to_string(count) +
                             " numbers");
  return numbers;
}

// The eight numbers follow the order in which AlbumButton declares its fields: the place on the
// page, its size, then the corners of the normal and the hover cell. Reordering the struct would
// silently mix them up.
AlbumButton Button(const XML::Node& node, std::u16string_view name) {
  const std::vector<int> n = Numbers(node, name, 8);
  return {n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7]};
}

// Document order is kept because PositionOf takes the first match. Only the first character of a
// name counts, in upper case.
std::vector<CharacterPosition> Positions(const XML::Node& node) {
  std::vector<CharacterPosition> positions;
  for (const XML::Node* pos : node.FindChildren(u"pos")) {
    const std::u16string name = Attribute(*pos, u"name");
    if (name.empty()) throw std::runtime_error("config.xml: a pos without a name");
    positions.push_back({ToUpperAscii(name[0]), Numbers(*pos, u"x", 1)[0]});
  }
  return positions;
}

ExtrasLayout Extras(const XML::Node& node) {
  ExtrasLayout layout;
  layout.thumbWidth = Numbers(node, u"width", 1)[0];
  layout.thumbHeight = Numbers(node, u"height", 1)[0];
  const std::vector<int> pitch = Numbers(node, u"thumbsize", 2);
  layout.pitchX = pitch[0];
  layout.pitchY = pitch[1];
  layout.exit = Button(node, u"exit");
  layout.prev = Button(node, u"prev");
  layout.next = Button(node, u"next");
  for (const XML::Node* page : node.FindChildren(u"page")) {
    // The strips are laid out by the count of child nodes, so a page must hold its entries alone.
    if (page->ChildCount() != page->FindChildren(u"cg").size())
      throw std::runtime_error("config.xml: a page holds something besides its cg elements");
    // The reference stays valid because pages does not grow again until this page's entries are
    // read.
    auto& entries = layout.pages.emplace_back();
    for (const XML::Node* cg : page->FindChildren(u"cg")) {
      const std::vector<int> pos = Numbers(*cg, u"pos", 2);
      entries.push_back({pos[0], pos[1], Attribute(*cg, u"flag"), cg->GetText()});
    }
  }
  return layout;
}

}  // namespace

// Also the row of the locked picture in the thumbnail strip: pages of 6 and 4 entries give 10,
// after rows 0 to 9.
size_t ExtrasLayout::EntryCount() const {
  size_t count = 0;
  for (const auto& page : pages) count += page.size();
  return count;
}

// Kinds other than 3 use the CHL list, and no match gives 0. With A at 100 and then '*' at 400,
// 'a' gives 100 and 'b' 400; with '*' listed first, both give 400.
int Layout::PositionOf(uint8_t kind, char16_t letter) const {
  for (const CharacterPosition& position : kind == 3 ? chrPositions : chlPositions)
    if (position.letter == ToUpperAscii(letter) || position.letter == u'*') return position.x;
  return 0;
}

void ReadConfigLayout(const std::string& configBytes, Layout& layout) {
  const std::unique_ptr<XML::Node> root = XML::ParseDocument(configBytes.data(), configBytes.size(), XML::kTrimLines);
  if (!root) throw std::runtime_error("config.xml does not parse");
  const XML::Node& system = Child(*root, u"system");
  // "first" fills the family name and "last" the given name.
  layout.heroFamilyName = Attribute(Child(system, u"name"), u"first");
  layout.heroGivenName = Attribute(Child(system, u"name"), u"last");
  const std::vector<int> menu = Numbers(Child(system, u"title"), u"menu", 2);
  layout.titleMenuX = menu[0];
  layout.titleMenuY = menu[1];
  layout.endingCount = Numbers(Child(system, u"ending"), u"credit", 1)[0];
  // The sections from here on are optional: one that is absent leaves its fields as the caller
  // passed them.
  if (const XML::Node* chr = system.FindChild(u"chr")) layout.chrPositions = Positions(*chr);
  if (const XML::Node* chl = system.FindChild(u"chl")) layout.chlPositions = Positions(*chl);
  if (const XML::Node* backlog = system.FindChild(u"backlog")) {
    for (const XML::Node* face : backlog->FindChildren(u"face")) {
      const std::u16string letter = Attribute(*face, u"chr");
      if (letter.empty()) throw std::runtime_error("config.xml: a face without a letter");
      // A later face with the same letter replaces the earlier one.
      layout.faceNumbers[ToUpperAscii(letter[0])] = Numbers(*face, u"number", 1)[0];
    }
  }
  if (const XML::Node* album = root->FindChild(u"cgalbum")) layout.album = Extras(*album);
  if (const XML::Node* replay = root->FindChild(u"sceneplay")) layout.replay = Extras(*replay);
}

}  // namespace demo
