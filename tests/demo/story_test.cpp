// The demo's story as the engine compiles it: every command used, every jump landing on a label
// with a page break before it, choices, turns, the prologue, scenes and endings, texts that fit
// the window, voices beside their lines, and every sound it plays.
#include <algorithm>
#include <set>

#include "demo/demo_data.h"
#include "lib/utf16.h"
#include "platform/utf8.h"
#include "script/statement_kind.h"
#include "script/variables.h"
#include "sound/stream/ogg_stream_control.h"
#include "sound/stream/stream_reader.h"

namespace demo_test {
namespace {

using TextScript::ScriptStateNode;
namespace kind = TextScript;

class StoryTest : public DemoTest {
 protected:
  void SetUp() override {
    DemoTest::SetUp();
    story_ = CompileScript(script_.get(), u"_start.txt");
  }

  // Every statement of a kind.
  std::vector<const ScriptStateNode*> All(uint8_t statementKind) const {
    std::vector<const ScriptStateNode*> found;
    for (const ScriptStateNode* node = story_->First(); node; node = node->Next())
      if (node->kind == statementKind) found.push_back(node);
    return found;
  }

  // Whether the label is found with a page break in front of it, as every jump needs.
  bool LandsOn(std::u16string_view label) {
    try {
      return story_->FindLabel(label) != nullptr;
    } catch (const TextScript::ScriptError2&) {
      return false;
    }
  }

  std::unique_ptr<TextScript::ScriptStateGroup> story_;
};

TEST_F(StoryTest, UsesEveryCommandOfTheLanguage) {
  const uint8_t kKeywordKinds[] = {
      kind::kKindGrp,  kind::kKindChr,  kind::kKindChl,  kind::kKindLab,  kind::kKindWav,  kind::kKindPst,
      kind::kKindSel,  kind::kKindRms,  kind::kKindClm,  kind::kKindLgr,  kind::kKindVoi,  kind::kKindJmp,
      kind::kKindRjp,  kind::kKindPjp,  kind::kKindRsp,  kind::kKindRst,  kind::kKindRsx,  kind::kKindSfs,
      kind::kKindDon,  kind::kKindDof,  kind::kKindTof,  kind::kKindIvg,  kind::kKindSsl,  kind::kKindEnd0,
      kind::kKindEnd1, kind::kKindEnd2, kind::kKindSed,  kind::kKindDgr,  kind::kKindFls,  kind::kKindS1a,
      kind::kKindS1b,  kind::kKindS1m,  kind::kKindS2a,  kind::kKindS2b,  kind::kKindS2m};
  static_assert(std::size(kKeywordKinds) == 35);
  for (const uint8_t statementKind : kKeywordKinds) EXPECT_FALSE(All(statementKind).empty()) << int{statementKind};
  std::set<char16_t> comparisons;
  for (const ScriptStateNode* pjp : All(kind::kKindPjp)) comparisons.insert(static_cast<char16_t>(pjp->op));
  EXPECT_EQ(comparisons, (std::set<char16_t>{u'=', u'<', u'>'}));
  // The source writes voices both ways, and the two kinds of blank line that are not empty.
  const std::u16string source = MemberTextUtf16(script_.get(), u"_start.txt");
  for (const char16_t* lineStart : {u"\n@", u"\n.VOI ", u"\n＃", u"\n////"})
    EXPECT_NE(source.find(lineStart), std::u16string::npos) << platform::Utf16ToUtf8(lineStart);
  bool black = false, white = false;
  for (const ScriptStateNode* grp : All(kind::kKindGrp)) {
    black |= grp->ArgText(0) == u"BLACK";
    white |= grp->ArgText(0) == u"WHITE";
  }
  EXPECT_TRUE(black && white);
}

TEST_F(StoryTest, EveryJumpLandsOnALabel) {
  std::vector<std::u16string> targets{u"PRSK"};
  for (const uint8_t statementKind : {kind::kKindJmp, kind::kKindRjp, kind::kKindSel, kind::kKindSfs})
    for (const ScriptStateNode* node : All(statementKind)) targets.emplace_back(node->ArgText(0));
  for (const ScriptStateNode* pjp : All(kind::kKindPjp)) targets.emplace_back(pjp->ArgText(2));
  for (const TextScript::IVJUMPTABLENODE* row = story_->jumpTable.First(); row; row = row->Next())
    if (!row->name.empty()) targets.push_back(row->name);
  for (const TextScript::IVJUDGETABLENODE* record = story_->judgeTable.First(); record; record = record->Next())
    targets.push_back(record->label);
  for (const std::u16string& target : targets) EXPECT_TRUE(LandsOn(target)) << platform::Utf16ToUtf8(target);
  EXPECT_EQ(story_->jumpTable.count, 20);
}

TEST_F(StoryTest, ChoicesRandomJumpsAndTurns) {
  // Menus are runs of SEL statements; the demo has one of two items and one of three.
  std::multiset<int> menus;
  std::multiset<int> randomRuns;
  for (const ScriptStateNode* node = story_->First(); node; node = node->Next()) {
    for (const auto& [statementKind, runs] : {std::pair{kind::kKindSel, &menus}, std::pair{kind::kKindRjp, &randomRuns}}) {
      if (node->kind != statementKind || (node->Prev() && node->Prev()->kind == statementKind)) continue;
      int run = 0;
      for (const ScriptStateNode* n = node; n && n->kind == statementKind; n = n->Next()) ++run;
      runs->insert(run);
    }
  }
  EXPECT_EQ(menus.count(2) + menus.count(3), menus.size());
  EXPECT_GE(menus.count(2), 1u);
  EXPECT_GE(menus.count(3), 1u);
  EXPECT_EQ(randomRuns, (std::multiset<int>{3}));
  // The turn screen reads TURN and joins its buttons by A010 to D010; the story sets them.
  std::set<std::u16string> set;
  for (const ScriptStateNode* pst : All(kind::kKindPst)) set.emplace(pst->ArgText(0));
  for (const char16_t* variable : {u"TURN", u"A010", u"C010", u"REPR"})
    EXPECT_TRUE(set.contains(variable)) << platform::Utf16ToUtf8(variable);
  for (const ScriptStateNode* ivg : All(kind::kKindIvg)) {
    const int32_t id = TextScript::GetNumericValue(ivg->ArgText(0), 0);
    EXPECT_TRUE(story_->jumpTable.NodeAt(id) && !story_->jumpTable.NodeAt(id)->name.empty()) << id;
  }
}

TEST_F(StoryTest, ScenesStopAndTheStoryEndsOnlyByItsEndings) {
  // A replayed scene runs from its label to its SED; a scene without one would play on into the
  // next scene or an ending.
  for (const ScriptStateNode* sfs : All(kind::kKindSfs)) {
    const ScriptStateNode* node = story_->FindLabel(sfs->ArgText(0));
    auto endsScene = [&](const ScriptStateNode* n) {
      return n->kind == kind::kKindSed || n->kind == kind::kKindEnd || n->kind == kind::kKindEnd0 ||
             n->kind == kind::kKindEnd1 || n->kind == kind::kKindEnd2 || (n->kind == kind::kKindSfs && n != sfs);
    };
    while (node && !endsScene(node)) node = node->Next();
    EXPECT_TRUE(node && node->kind == kind::kKindSed) << platform::Utf16ToUtf8(sfs->ArgText(0));
  }
  // Reaching the end statement would end the whole game; the last command is an ending.
  const ScriptStateNode* last = story_->Last()->Prev();
  while (last && last->kind == kind::kKindPageBreak) last = last->Prev();
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->kind == kind::kKindEnd0 || last->kind == kind::kKindEnd1 || last->kind == kind::kKindEnd2);
}

TEST_F(StoryTest, TextsFitTheMessageWindow) {
  // 768 pixels of a 32-pixel font hold 48 columns; four lines of 35 pixels fit, and a text that
  // does not open with a speaker's name starts on the second.
  const std::unique_ptr<XML::Node> config = ReadConfig(script_.get());
  ASSERT_TRUE(config && config->FindChild(u"system") && config->FindChild(u"system")->FindChild(u"name"));
  const XML::Node& name = *config->FindChild(u"system")->FindChild(u"name");
  for (const ScriptStateNode* text : All(kind::kKindText)) {
    std::u16string expanded(text->ArgText(0));
    for (const auto& [mark, hero] : {std::pair{u"#1", AttributeText(name, u"first")}, std::pair{u"#2", AttributeText(name, u"last")}})
      for (size_t at; (at = expanded.find(mark)) != std::u16string::npos;) expanded.replace(at, 2, hero);
    const bool speaker = expanded.starts_with(u"【");
    int lines = 0;
    for (size_t start = 0; start <= expanded.size(); ++lines) {
      const size_t end = std::min(expanded.find(u'\n', start), expanded.size());
      const std::u16string line = expanded.substr(start, end - start);
      EXPECT_LE(GetTextWidth(line.c_str()), 48) << "line " << text->line << ": " << platform::Utf16ToUtf8(line);
      start = end + 1;
    }
    EXPECT_LE(lines, speaker ? 4 : 3) << "line " << text->line;
  }
}

TEST_F(StoryTest, VoicesStandBesideTheirLines) {
  const std::unique_ptr<XML::Node> config = ReadConfig(script_.get());
  std::set<char16_t> faces;
  for (const XML::Node* face : config->FindChild(u"system")->FindChild(u"backlog")->FindChildren(u"face"))
    faces.insert(AttributeText(*face, u"chr").at(0));
  for (const ScriptStateNode* voice : All(kind::kKindVoi)) {
    if (voice->ArgText(0) == u"00") continue;
    const bool before = voice->Next() && voice->Next()->kind == kind::kKindText;
    const bool after = voice->Prev() && voice->Prev()->kind == kind::kKindText;
    // Beside one line it plays with it; between two lines neither plays it.
    EXPECT_TRUE(before != after) << "line " << voice->line;
    // The backlog replays a voice from the face of its first letter.
    EXPECT_TRUE(faces.contains(voice->ArgText(0)[0])) << platform::Utf16ToUtf8(voice->ArgText(0));
  }
}

// Whether the sound archive holds the member as an Ogg Vorbis stream that the game's decoder opens.
void ExpectStream(IArchive* archive, const std::u16string& member) {
  const ComPtr<IStreamControl> control(CreateOggStreamControl(CreateStreamArchiveReader(archive)));
  ASSERT_TRUE(control->Open(member)) << platform::Utf16ToUtf8(member);
  EXPECT_GT(control->GetLength(), 0u) << platform::Utf16ToUtf8(member);
  EXPECT_EQ(control->GetFormat().nSamplesPerSec, 44100u) << platform::Utf16ToUtf8(member);
}

TEST_F(StoryTest, EverySoundOpens) {
  std::set<std::u16string> members{u"voice/V_TEST.ogg", u"se/INS02.ogg"};
  for (const ScriptStateNode* wav : All(kind::kKindWav))
    if (wav->ArgText(0) != u"00") members.insert(u"bgm/" + std::u16string(wav->ArgText(0)) + u".ogg");
  for (const ScriptStateNode* voice : All(kind::kKindVoi))
    if (voice->ArgText(0) != u"00") members.insert(u"voice/" + std::u16string(voice->ArgText(0)) + u".ogg");
  for (const uint8_t statementKind : {kind::kKindS1a, kind::kKindS1b, kind::kKindS2a, kind::kKindS2b})
    for (const ScriptStateNode* effect : All(statementKind)) members.insert(u"se/" + std::u16string(effect->ArgText(0)) + u".ogg");
  const std::unique_ptr<XML::Node> config = ReadConfig(script_.get());
  for (const XML::Node* bgm : config->FindChild(u"system")->FindChildren(u"bgm"))
    members.insert(u"bgm/" + AttributeText(*bgm, u"name") + u".ogg");
  for (const std::u16string& member : members) ExpectStream(sound_.get(), member);
}

}  // namespace
}  // namespace demo_test
