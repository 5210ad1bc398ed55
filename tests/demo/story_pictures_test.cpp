// The pictures the story and the CG album compose: every layer a GRP name asks for, the character
// layers of CHR and CHL at their x, the save thumbnails of every GRP base, and the ending pictures.
#include <set>

#include "demo/demo_data.h"
#include "lib/ascii_case.h"
#include "platform/format.h"
#include "platform/utf8.h"
#include "script/statement_kind.h"

namespace demo_test {
namespace {

using TextScript::ScriptStateNode;

class StoryPicturesTest : public DemoTest {
 protected:
  void SetUp() override {
    DemoTest::SetUp();
    story_ = CompileScript(script_.get(), u"_start.txt");
    config_ = ReadConfig(script_.get());
    ASSERT_TRUE(config_ && config_->FindChild(u"system"));
  }

  std::set<std::u16string> Arguments(uint8_t kind) const {
    std::set<std::u16string> arguments;
    for (const ScriptStateNode* node = story_->First(); node; node = node->Next())
      if (node->kind == kind) arguments.emplace(node->ArgText(0));
    return arguments;
  }

  // The GRP names of the story and of the album's entries.
  std::set<std::u16string> CompositeNames() const {
    std::set<std::u16string> names = Arguments(TextScript::kKindGrp);
    names.erase(u"BLACK");
    names.erase(u"WHITE");
    for (const XML::Node* page : config_->FindChild(u"cgalbum")->FindChildren(u"page")) {
      for (const XML::Node* cg : page->FindChildren(u"cg")) {
        const std::u16string list = cg->GetText();
        for (size_t start = 0; start <= list.size();) {
          const size_t end = std::min(list.find(u',', start), list.size());
          names.insert(list.substr(start, end - start));
          start = end + 1;
        }
      }
    }
    return names;
  }

  // The x of the first position entry for the letter or '*', as the game finds it.
  int PositionOf(std::u16string_view element, char16_t letter) const {
    for (const XML::Node* pos : config_->FindChild(u"system")->FindChild(element)->FindChildren(u"pos")) {
      const std::u16string name = AttributeText(*pos, u"name");
      if (!name.empty() && (ToUpperAscii(name[0]) == ToUpperAscii(letter) || name[0] == u'*'))
        return AttributeNumbers(*pos, u"x").at(0);
    }
    return 0;
  }

  std::unique_ptr<TextScript::ScriptStateGroup> story_;
  std::unique_ptr<XML::Node> config_;
};

TEST_F(StoryPicturesTest, CompositesHaveEveryLayer) {
  // A base layer covers the screen; every other layer lets what is under it show through.
  for (const std::u16string& name : CompositeNames()) {
    const std::vector<std::u16string> layers = GrpLayers(name);
    ASSERT_FALSE(layers.empty()) << platform::Utf16ToUtf8(name) << " is neither 7 nor 9 characters";
    for (size_t i = 0; i < layers.size(); ++i) {
      SCOPED_TRACE(platform::Utf16ToUtf8(layers[i]));
      const Picture layer = LoadPicture(script_.get(), layers[i]);
      ASSERT_TRUE(layer);
      EXPECT_EQ(layer.Width(), 800);
      EXPECT_EQ(layer.Height(), 600);
      if (i == 0) {
        EXPECT_TRUE(layer.IsOpaque());
      } else {
        EXPECT_FALSE(layer.IsOpaque());
      }
    }
  }
}

TEST_F(StoryPicturesTest, CharacterLayersFitAtTheirPositions) {
  for (const uint8_t kind : {TextScript::kKindChr, TextScript::kKindChl}) {
    for (const std::u16string& code : Arguments(kind)) {
      SCOPED_TRACE(platform::Utf16ToUtf8(code));
      ASSERT_EQ(code.size(), 7u);
      const std::u16string letter = code.substr(0, 1), background = code.substr(1, 2), body = code.substr(3, 2),
                           face = code.substr(5, 2);
      if (background != u"00") {
        const Picture layer = LoadPicture(script_.get(), u"H" + background + u"0000");
        ASSERT_TRUE(layer);
        EXPECT_EQ(layer.Width(), 800);
        EXPECT_EQ(layer.Height(), 600);
        EXPECT_TRUE(layer.IsOpaque());
      }
      const int x = PositionOf(kind == TextScript::kKindChr ? u"chr" : u"chl", code[0]);
      for (const std::u16string& name : {letter + u"00" + body + u"00", letter + u"0000" + face}) {
        if (name.find(u"0000000") != std::u16string::npos) continue;
        const Picture layer = LoadPicture(script_.get(), name);
        ASSERT_TRUE(layer) << platform::Utf16ToUtf8(name);
        EXPECT_TRUE(layer.HasTransparency()) << platform::Utf16ToUtf8(name);
        EXPECT_LE(x + layer.Width(), 800) << platform::Utf16ToUtf8(name);
        EXPECT_LE(layer.Height(), 600) << platform::Utf16ToUtf8(name);
      }
    }
  }
}

TEST_F(StoryPicturesTest, SavesFindAThumbnailForEveryBase) {
  // A save of a GRP picture takes "thumb/" + its base, found as ".tif" or ".png".
  for (const std::u16string& name : CompositeNames()) {
    const std::u16string thumb = u"thumb/" + name.substr(0, 3);
    EXPECT_TRUE(script_->Exists(thumb + u".tif") || script_->Exists(thumb + u".png")) << platform::Utf16ToUtf8(thumb);
    EXPECT_TRUE(LoadPicture(script_.get(), thumb)) << platform::Utf16ToUtf8(thumb);
  }
}

TEST_F(StoryPicturesTest, EndingPicturesCoverTheScreen) {
  const std::vector<int> credit = AttributeNumbers(*config_->FindChild(u"system")->FindChild(u"ending"), u"credit");
  ASSERT_EQ(credit.size(), 1u);
  EXPECT_GE(credit[0], 1);
  for (int i = 1; i <= credit[0]; ++i) {
    const Picture ending = LoadPicture(script_.get(), platform::Format(u"ed%02d", i));
    ASSERT_TRUE(ending) << i;
    EXPECT_EQ(ending.Width(), 800);
    EXPECT_EQ(ending.Height(), 600);
  }
}

}  // namespace
}  // namespace demo_test
