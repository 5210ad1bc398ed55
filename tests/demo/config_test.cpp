// "config.xml" as the game reads it: the system element's hero names, title menu, music, character
// positions and backlog faces, and the layouts of the CG album and the scene replay with their
// page pictures and thumbnail strips.
#include <cstdlib>
#include <set>

#include "demo/demo_data.h"
#include "platform/format.h"
#include "platform/utf8.h"
#include "script/statement_kind.h"

namespace demo_test {
namespace {

class ConfigTest : public DemoTest {
 protected:
  void SetUp() override {
    DemoTest::SetUp();
    config_ = ReadConfig(script_.get());
    ASSERT_TRUE(config_);
    system_element_ = config_->FindChild(u"system");
    ASSERT_TRUE(system_element_);
  }

  const XML::Node& SystemChild(std::u16string_view name) const {
    const XML::Node* child = system_element_->FindChild(name);
    EXPECT_TRUE(child) << platform::Utf16ToUtf8(name);
    return child ? *child : *system_element_;
  }

  std::unique_ptr<XML::Node> config_;
  const XML::Node* system_element_ = nullptr;
};

TEST_F(ConfigTest, SystemElementHoldsWhatTheGameReads) {
  EXPECT_FALSE(AttributeText(SystemChild(u"name"), u"first").empty());
  EXPECT_FALSE(AttributeText(SystemChild(u"name"), u"last").empty());
  // The title's six buttons of 248 x 40, 48 apart from (X, Y), stay on the screen.
  const std::vector<int> menu = AttributeNumbers(SystemChild(u"title"), u"menu");
  ASSERT_EQ(menu.size(), 2u);
  EXPECT_TRUE(menu[0] >= 0 && menu[0] + 248 <= 800 && menu[1] >= 0 && menu[1] + 240 + 40 <= 600);
  // The title asks whether to skip the prologue in a box at (108, 148) to (692, 230) over its
  // buttons, which stay where they are: none may lie under it.
  EXPECT_TRUE(menu[1] >= 230 || menu[0] >= 692) << menu[0] << "," << menu[1];
  std::set<std::u16string> modes;
  for (const XML::Node* bgm : system_element_->FindChildren(u"bgm")) {
    modes.insert(AttributeText(*bgm, u"mode"));
    EXPECT_TRUE(sound_->Exists(u"bgm/" + AttributeText(*bgm, u"name") + u".ogg"));
  }
  EXPECT_EQ(modes, (std::set<std::u16string>{u"title", u"cgmode"}));
  for (const char16_t* element : {u"chr", u"chl"}) {
    const std::vector<XML::Node*> positions = SystemChild(element).FindChildren(u"pos");
    EXPECT_FALSE(positions.empty());
    for (const XML::Node* pos : positions) {
      EXPECT_EQ(AttributeText(*pos, u"name").size(), 1u);
      EXPECT_EQ(AttributeNumbers(*pos, u"x").size(), 1u);
    }
  }
}

TEST_F(ConfigTest, BacklogFacesHaveTheirCells) {
  const Picture faces = LoadPicture(script_.get(), u"title/backlogface");
  ASSERT_TRUE(faces);
  for (const XML::Node* face : SystemChild(u"backlog").FindChildren(u"face")) {
    EXPECT_EQ(AttributeText(*face, u"chr").size(), 1u);
    const std::vector<int> number = AttributeNumbers(*face, u"number");
    ASSERT_EQ(number.size(), 1u);
    EXPECT_LE(48 * (number[0] + 1), faces.Width());
    EXPECT_GE(faces.Height(), 48);
    EXPECT_TRUE(faces.ShowsIn(48 * number[0], 0, 48, 48)) << number[0];
  }
}

struct ExtrasScreen {
  const char16_t* element;
  const char16_t* pages;  // "title/cg_p%d"
  const char16_t* strip;
  size_t fewestPages;
};

constexpr ExtrasScreen kExtras[] = {
    {u"cgalbum", u"title/cg_p%d", u"title/cg_thumb1", 2},
    {u"sceneplay", u"title/s_p%d", u"title/s_thumb1", 1},
};

TEST_F(ConfigTest, AlbumAndReplayPagesHoldTheirCells) {
  for (const ExtrasScreen& screen : kExtras) {
    SCOPED_TRACE(platform::Utf16ToUtf8(screen.element));
    const XML::Node* element = config_->FindChild(screen.element);
    ASSERT_TRUE(element);
    const std::vector<int> width = AttributeNumbers(*element, u"width"), height = AttributeNumbers(*element, u"height"),
                           pitch = AttributeNumbers(*element, u"thumbsize");
    ASSERT_TRUE(width.size() == 1 && height.size() == 1 && pitch.size() == 2);
    const std::vector<XML::Node*> pages = element->FindChildren(u"page");
    ASSERT_GE(pages.size(), screen.fewestPages);
    size_t entries = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
      // Global indexes count every child node of the pages before, so a page holds cg elements only.
      EXPECT_EQ(pages[p]->ChildCount(), pages[p]->FindChildren(u"cg").size());
      entries += pages[p]->ChildCount();
      const Picture page = LoadPicture(script_.get(), platform::Format(screen.pages, static_cast<int>(p + 1)));
      ASSERT_TRUE(page) << p + 1;
      EXPECT_GE(page.Width(), 800);
      EXPECT_GE(page.Height(), 600);
      for (const char16_t* button : {u"exit", u"prev", u"next"}) {
        const std::vector<int> b = AttributeNumbers(*element, button);
        ASSERT_EQ(b.size(), 8u) << platform::Utf16ToUtf8(button);
        const std::vector<uint8_t> normal = page.Pixels(b[4], b[5], b[2], b[3]), hover = page.Pixels(b[6], b[7], b[2], b[3]);
        EXPECT_FALSE(normal.empty() || hover.empty()) << platform::Utf16ToUtf8(button) << " outside the page picture";
        EXPECT_NE(normal, hover) << platform::Utf16ToUtf8(button);
      }
      for (const XML::Node* cg : pages[p]->FindChildren(u"cg")) {
        const std::vector<int> pos = AttributeNumbers(*cg, u"pos");
        ASSERT_EQ(pos.size(), 2u);
        EXPECT_TRUE(pos[0] >= 0 && pos[0] + width[0] <= 800 && pos[1] >= 0 && pos[1] + height[0] <= 600);
      }
    }
    // A row per entry by its global index, and the locked picture in the row after the last.
    const Picture strip = LoadPicture(script_.get(), screen.strip);
    ASSERT_TRUE(strip);
    EXPECT_GE(strip.Width(), pitch[0] + width[0]);
    EXPECT_GE(strip.Height(), static_cast<int>(entries) * pitch[1] + height[0]);
    for (size_t g = 0; g < entries; ++g)
      EXPECT_NE(strip.Pixels(0, static_cast<int>(g) * pitch[1], width[0], height[0]),
                strip.Pixels(pitch[0], static_cast<int>(g) * pitch[1], width[0], height[0]))
          << "entry " << g << " has no hover cell of its own";
    // Each cell stays inside its own rectangle: the hover cell's frame must not reach into the
    // normal cell beside it, whose right edge then looks like its left.
    // (Near enough for a picture stored with loss.)
    for (size_t g = 0; g < entries; ++g) {
      const int32_t y = static_cast<int32_t>(g) * pitch[1];
      const std::vector<uint8_t> left = strip.Pixels(0, y, 1, height[0]), right = strip.Pixels(width[0] - 1, y, 1, height[0]);
      ASSERT_EQ(left.size(), right.size());
      int32_t differ = 0;
      for (size_t i = 0; i < left.size(); ++i) differ += std::abs(left[i] - right[i]) > 24;
      EXPECT_EQ(differ, 0) << "entry " << g;
    }
  }
}

TEST_F(ConfigTest, EntriesUnlockWithWhatTheStoryRecords) {
  // Album entries open with a GRP base the story shows; replay entries with a scene the story
  // records by SFS, whose label the replay starts at.
  const std::unique_ptr<TextScript::ScriptStateGroup> story = CompileScript(script_.get(), u"_start.txt");
  std::set<std::u16string> bases, scenes;
  for (const TextScript::ScriptStateNode* node = story->First(); node; node = node->Next()) {
    if (node->kind == TextScript::kKindGrp) bases.emplace(node->ArgText(0).substr(0, 3));
    if (node->kind == TextScript::kKindSfs) scenes.emplace(node->ArgText(0));
  }
  for (const auto& [element, recorded] : {std::pair{u"cgalbum", &bases}, std::pair{u"sceneplay", &scenes}})
    for (const XML::Node* page : config_->FindChild(element)->FindChildren(u"page"))
      for (const XML::Node* cg : page->FindChildren(u"cg"))
        EXPECT_TRUE(recorded->contains(AttributeText(*cg, u"flag"))) << platform::Utf16ToUtf8(AttributeText(*cg, u"flag"));
}

}  // namespace
}  // namespace demo_test
