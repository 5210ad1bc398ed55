/*
 * Copies the layout's system element into the game's globals, one small reader for each kind of
 * value. Without the document or that element nothing is touched. The readers mostly start from
 * the global's present value or return early, so an absent attribute keeps the default; the
 * position lists are instead rebuilt whole when their element exists.
 */
#include "script/scr_gui/title/game_config.h"

#include <algorithm>
#include <array>
#include <vector>

#include "lib/ascii_case.h"
#include "lib/debug.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/title/config_document.h"

namespace {

// The title menus' column is 248 wide and its last button 240 below the first, 40 high.
constexpr int32_t kMenuMaxX = 800 - 248;
constexpr int32_t kMenuMaxY = 600 - 280;

// A missing attribute keeps the name, while an empty one clears it. Longer names are cut to
// kHeroNameUnits - 1 units.
void ReadHeroName(const XML::Node* name, std::u16string_view attribute, char16_t (&target)[kHeroNameUnits]) {
  const std::u16string* value = ConfigAttribute(name, attribute);
  if (!value) return;
  // The document is code page 932: no surrogate pair to keep whole.
  const size_t length = std::min(value->size(), kHeroNameUnits - 1);
  // Clearing the whole array first removes the rest of a longer old name and leaves the
  // terminating zero after the copy.
  std::fill(std::begin(target), std::end(target), char16_t{0});
  std::copy_n(value->data(), length, target);
}

void ReadMenuPosition(const XML::Node* title) {
  // Starting from the current position lets a lone "100" move x and keep y.
  std::array<int32_t, 2> menu{g_titleMenuX, g_titleMenuY};
  const size_t read = ScanConfigNumbers(title, u"menu", menu);
  if (read == 0) return;
  // Both numbers are checked before either is stored, so a bad pair changes nothing: "600,100" is
  // refused because 600 exceeds 552, although 100 would fit.
  if (menu[0] < 0 || menu[0] > kMenuMaxX || menu[1] < 0 || menu[1] > kMenuMaxY) {
    DebugPrintf(u"config.xml: the title menu at (%d, %d) leaves the screen; it stays at (%d, %d)\n", menu[0], menu[1],
                g_titleMenuX, g_titleMenuY);
    return;
  }
  g_titleMenuX = menu[0];
  g_titleMenuY = menu[1];
}

// The system element must not be null here. When two bgm elements have the same mode, the later
// one wins.
void ReadMusic(const XML::Node* system) {
  for (const XML::Node* bgm : system->FindChildren(u"bgm")) {
    const std::u16string* mode = ConfigAttribute(bgm, u"mode");
    const std::u16string* name = ConfigAttribute(bgm, u"name");
    if (!mode || !name) continue;
    if (*mode == u"title")
      g_titleBgmName = *name;
    else if (*mode == u"cgmode")
      g_cgModeBgmName = *name;
  }
}

void ReadPositions(const XML::Node* kind, std::vector<CharacterPosition>& positions) {
  if (!kind) return;
  // An element that is present replaces the list even when it holds no pos; an absent one has
  // already returned and keeps it.
  positions.clear();
  for (const XML::Node* pos : kind->FindChildren(u"pos")) {
    const std::u16string* name = ConfigAttribute(pos, u"name");
    if (!name || name->empty()) {
      DebugPrintf(u"config.xml: a %s position without a name is left out\n", kind->name);
      continue;
    }
    // A position without a readable x goes to 0. Just the first letter of the name counts, in
    // upper case, so "a01" is stored under A.
    std::array<int32_t, 1> x{0};
    ScanConfigNumbers(pos, u"x", x);
    positions.push_back({ToUpperAscii((*name)[0]), x[0]});
  }
}

}  // namespace

void ReadGameConfig() {
  const std::unique_ptr<XML::Node> document = LoadConfigDocument();
  const XML::Node* system = ConfigChild(document.get(), u"system");
  if (!system) {
    if (document) DebugPrintf(u"config.xml: no system element\n");
    return;
  }
  const XML::Node* name = ConfigChild(system, u"name");
  // The attribute "first" fills the family name and "last" the given name.
  ReadHeroName(name, u"first", g_heroFamilyName);
  ReadHeroName(name, u"last", g_heroGivenName);
  ReadMenuPosition(ConfigChild(system, u"title"));
  std::array<int32_t, 1> credit{g_endingCount};
  ScanConfigNumbers(ConfigChild(system, u"ending"), u"credit", credit);
  g_endingCount = credit[0];
  ReadMusic(system);
  ReadPositions(ConfigChild(system, u"chr"), g_chrPositions);
  ReadPositions(ConfigChild(system, u"chl"), g_chlPositions);
}
