// What a text line leaves in the backlog: the names filled in within the line's buffer, the voice
// beside the line, the 60-entry limit and the lines a step back takes out.
#include "script/scr_gui/story/backlog_lines.h"

#include "script/scr_gui/script_group_app.h"
#include "script/scr_gui/story/script_node_app.h"
#include "script/scr_gui/story/story_fixture.h"

namespace story_test {
namespace {

// Turns script text into backlog entries in three steps tested apart: names expanded into a
// bounded buffer, a voice looked up among the neighbouring statements, and entries held in a
// limited queue. The steps share global state, namely the hero names and g_backlog, so the fixture
// resets it before and after a test. No scenario is played here; the functions are called
// directly.
class BacklogLinesTest : public testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }
  void TearDown() override { ResetGameState(); }
  static void SetNames(std::u16string_view family, std::u16string_view given) {
    // copy adds no terminating zero, and units past the copied ones keep what they held.
    family.copy(g_heroFamilyName, kHeroNameUnits - 1);
    given.copy(g_heroGivenName, kHeroNameUnits - 1);
  }
};

TEST_F(BacklogLinesTest, HeroNamesAreFilledInAndTheRestIsCopied) {
  // The given name holds a marker itself: a second pass over the output would turn #2 into 山田太郎.
  SetNames(u"山田", u"#1太郎");
  const struct {
    std::u16string_view text;
    std::u16string_view expanded;
  } cases[] = {
      {u"#1さん", u"山田さん"},
      {u"#2です", u"#1太郎です"},  // a name is not expanded again
      {u"#3と#", u"#3と#"},
      {u"##1", u"#山田"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExpandHeroNames(c.text), c.expanded);
}

TEST_F(BacklogLinesTest, TheExpansionFitsTheBufferAndKeepsSurrogatePairsWhole) {
  const std::u16string name(63, u'名');
  SetNames(name, u"");
  std::u16string many;
  for (int i = 0; i < 20; ++i) many += u"#1";
  // Twenty markers ask for up to 20 * 63 = 1260 units, so the output has to stop one unit below
  // the capacity.
  const std::u16string filled = ExpandHeroNames(many);
  EXPECT_EQ(filled.size(), kExpandedTextCapacity - 1);
  EXPECT_EQ(filled, std::u16string(kExpandedTextCapacity - 1, u'名'));

  const std::u16string pair = u"\U0001F600";
  std::u16string pairs(kExpandedTextCapacity - 2, u'a');
  pairs += pair;  // the pair would need the last unit and one more
  EXPECT_EQ(ExpandHeroNames(pairs), std::u16string(kExpandedTextCapacity - 2, u'a'));

  SetNames(std::u16string(10, u'a') + pair, u"");
  // Capacity - 12 units plus the ten letters make capacity - 2. One unit is left, enough for half
  // of the pair, which must not be written alone.
  std::u16string before(kExpandedTextCapacity - 12, u'b');
  const std::u16string cut = ExpandHeroNames(before + u"#1");
  EXPECT_EQ(cut, before + std::u16string(10, u'a')) << "the name is cut before its pair";
}

TEST_F(BacklogLinesTest, TheVoiceComesFromAVoiBeforeElseAfterTheLine) {
  const struct {
    std::u16string_view script;
    std::u16string_view voice;
  } cases[] = {
      {u".VOI v1\nあ\n.VOI v2\n", u"V1"},
      {u".PST X = 1\nあ\n.VOI v2\n", u"V2"},
      {u".VOI 00\nあ\n.VOI v2\n", u""},
      {u".PST X = 1\nあ\n", u""},
  };
  for (const auto& c : cases) {
    ScriptStateGroup_App group;
    group.Compile(platform::Utf16ToCp932(c.script), "test.txt");
    // The scripts put one statement in front of the text, so the line under test is the second
    // node.
    const auto* line = static_cast<const ScriptStateNode_App*>(group.First()->Next());
    ASSERT_EQ(line->kind, 1);
    EXPECT_EQ(LineVoice(*line), c.voice);
  }
}

TEST_F(BacklogLinesTest, TheBacklogKeeps60AndAStepBackTakesThePageOut) {
  g_backlog = std::make_unique<std::deque<BacklogEntry>>();
  for (int i = 0; i < 61; ++i) AppendBacklogEntry({std::u16string(1, static_cast<char16_t>(u'0' + i)), u""});
  ASSERT_EQ(g_backlog->size(), kBacklogCapacity);
  EXPECT_EQ(g_backlog->front().text, u"1") << "the oldest went";
  KeepPageBacklog();
  AppendBacklogEntry({u"new1", u"V1"});
  AppendBacklogEntry({u"new2", u""});
  DropPageBacklog();
  // The queue held '1' to 'l'. The two new lines pushed out '1' and '2', and dropping them leaves
  // '3' to 'l', 58 entries. A page start remembered as the plain size 60 would have removed
  // nothing.
  EXPECT_EQ(g_backlog->size(), kBacklogCapacity - 2) << "the page's two lines went, and only they";
  EXPECT_EQ(g_backlog->back().text, std::u16string(1, static_cast<char16_t>(u'0' + 60)));
}

}  // namespace
}  // namespace story_test
