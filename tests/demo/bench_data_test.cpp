// The benchmark's data set: its own story that idles at a click wait with no music and then
// cross-fades two 800 x 600 JPEG pictures in turn, beside the demo's system.saf.
#include <set>

#include "demo/demo_data.h"
#include "platform/utf8.h"
#include "script/statement_kind.h"

namespace demo_test {
namespace {

TEST_F(DemoTest, BenchDataCrossFadesTwoJpegPicturesWithoutMusic) {
  const ComPtr<IArchive> script = OpenArchive(KOVANI_BENCH_DATA_DIR, "script.saf");
  ASSERT_TRUE(script && OpenArchive(KOVANI_BENCH_DATA_DIR, "sound.saf"));
  EXPECT_EQ(FileBytes(std::string(KOVANI_BENCH_DATA_DIR) + "/system.saf"),
            FileBytes(std::string(KOVANI_DEMO_DATA_DIR) + "/system.saf"));
  const std::unique_ptr<TextScript::ScriptStateGroup> story = CompileScript(script.get(), u"_start.txt");
  std::set<std::u16string> pictures;
  bool loops = false;
  for (const TextScript::ScriptStateNode* node = story->First(); node; node = node->Next()) {
    EXPECT_TRUE(node->kind != TextScript::kKindWav && node->kind != TextScript::kKindVoi &&
                node->kind != TextScript::kKindS1a && node->kind != TextScript::kKindS1b &&
                node->kind != TextScript::kKindS2a && node->kind != TextScript::kKindS2b)
        << "line " << node->line << " plays a sound";
    if (node->kind == TextScript::kKindGrp) pictures.emplace(node->ArgText(0));
    if (node->kind == TextScript::kKindJmp) loops |= story->FindLabel(node->ArgText(0)) != nullptr;
  }
  EXPECT_TRUE(loops);
  ASSERT_EQ(pictures.size(), 2u);
  for (const std::u16string& name : pictures) {
    SCOPED_TRACE(platform::Utf16ToUtf8(name));
    ASSERT_EQ(GrpLayers(name).size(), 1u);
    const Picture picture = LoadPicture(script.get(), name);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture.file, name + u".jpg");
    EXPECT_EQ(picture.Width(), 800);
    EXPECT_EQ(picture.Height(), 600);
  }
  // What start-up and the title need before the story runs.
  EXPECT_TRUE(LoadPicture(script.get(), u"brand"));
  EXPECT_TRUE(LoadPicture(script.get(), u"title/title"));
  const std::unique_ptr<XML::Node> config = ReadConfig(script.get());
  ASSERT_TRUE(config && config->FindChild(u"system"));
  EXPECT_TRUE(config->FindChild(u"system")->FindChildren(u"bgm").empty());
}

}  // namespace
}  // namespace demo_test
