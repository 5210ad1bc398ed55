// Text lines played headless: character by character at the text speed or at once while skipping,
// the speaker's first line, the voices beside a line, the backlog, the font change and the
// requests that arrive while a line is written.
#include <string>

#include "script/scr_gui/story/backlog_lines.h"
#include "script/scr_gui/story/story_fixture.h"
#include "script/script_exception.h"
#include "sound/stream_channel.h"

namespace story_test {
namespace {

using TextLineTest = StoryTest;

TEST_F(TextLineTest, CharactersWaitByTheTextSpeedAndSkippingWritesAtOnce) {
  WriteScript(u"あいうえお\n\n");
  g_textSpeed = 0;
  // The frames a run needs at speed 0 are taken off each result below, which leaves only the waits
  // between characters.
  const int32_t base = FramesToFirstWait();
  const struct {
    int32_t speed;
    bool skipping;
    int32_t framesPerCharacter;
  } cases[] = {{100, false, 1}, {200, false, 2}, {400, false, 3}, {400, true, 0}};
  // With five characters, speed 100 must add 5 frames, 200 adds 10 and 400 adds 15; skipping at
  // 400 adds none. The frames per character are not proportional to the speed.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.speed);
    g_textSpeed = c.speed;
    // Skip mode is turned on after the screen is built (which turns it off), before the text.
    if (c.skipping) driver.When([] { return g_messageWindow != nullptr; }, [] { g_skipMode = 1; });
    EXPECT_EQ(FramesToFirstWait() - base, 5 * c.framesPerCharacter);
  }
}

TEST_F(TextLineTest, ASpeakersLineStartsOnTheFirstLineAnyOtherOnTheSecond) {
  for (const bool speaker : {true, false}) {
    WriteScript(speaker ? u"【あ】い\n\n" : u"あい\n\n");
    // If no click wait comes, -1 stays and fails both expectations below.
    int32_t y = -1;
    driver.When(InClickWait, [&] { y = g_messageWindow->m_textView->GetCursor().y; });
    ClickEveryWait();
    Play();
    if (speaker)
      EXPECT_EQ(y, 0);
    else
      EXPECT_GT(y, 0);
  }
}

TEST_F(TextLineTest, TheBacklogKeepsTheLinesWithNamesAndVoices) {
  std::u16string script;
  // No blank line stands between these lines, so all 60 belong to one page and the first click
  // wait comes after the 61st line, with the backlog already full.
  for (int i = 0; i < 60; ++i) script += u"行\n.PST X + 1\n";
  script += u".VOI v1\nは#1と#2と#3\n.VOI v2\n\n";
  WriteScript(script);
  // copy writes no terminator; stopping one unit short keeps the last zero that ResetGameState put
  // there.
  std::u16string(u"山田").copy(g_heroFamilyName, kHeroNameUnits - 1);
  std::u16string(u"太郎").copy(g_heroGivenName, kHeroNameUnits - 1);
  std::deque<BacklogEntry> backlog;
  // Copied during the wait, because the run frees the backlog before Play returns.
  driver.When(InClickWait, [&] { backlog = *g_backlog; });
  ClickEveryWait();
  Play();
  ASSERT_EQ(backlog.size(), kBacklogCapacity) << "61 lines keep the newest 60";
  EXPECT_EQ(backlog.back().text, u"は山田と太郎と#3");
  EXPECT_EQ(backlog.back().voice, u"V1") << "the voice before the line";
  EXPECT_EQ(backlog.front().voice, u"");
}

TEST_F(TextLineTest, TheVoicesBesideALineSoundWhenItBegins) {
  // Three seconds let a voice started on the first page, such as v3, still sound at the wait of
  // the second.
  for (const char* name : {"voice/v1.ogg", "voice/v2.ogg", "voice/v3.ogg"}) WriteSound(name, 3.0);
  const struct {
    const char* what;
    std::u16string_view script;
    std::u16string_view playing;  // at the click wait
    std::u16string_view entry;    // the backlog entry's voice
  } cases[] = {
      {"before and after: the one after sounds last", u".VOI v1\nあ\n.VOI v2\n\n", u"V2", u"V1"},
      {"00 before: no voice kept, the one after plays", u".VOI v3\n\n.VOI 00\nあ\n.VOI v2\n\n", u"V2", u""},
      {"between two lines: played by neither, kept by both", u".VOI v3\n\nあ\n.VOI v1\nい\n\n", u"V3", u"V1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteScript(c.script);
    std::u16string playing;
    // An empty voice is a valid result, so "-" marks a run in which the callback never fired.
    std::u16string entry = u"-";
    // The backlog test passes over any wait on a page without text, such as the first page of the
    // last two cases.
    driver.When([] { return InClickWait() && g_backlog && !g_backlog->empty(); },
                [&] {
                  // The requested name counts only while the channel holds a stream.
                  playing =
                      GetStreamChannelId(kVoiceChannel) != kNoStream ? g_channelRequests[kVoiceChannel].name : u"";
                  entry = g_backlog->back().voice;
                });
    ClickEveryWait();
    Play();
    EXPECT_EQ(playing, c.playing);
    EXPECT_EQ(entry, c.entry);
  }
}

TEST_F(TextLineTest, TofClosesTheWindowAndThePageEndsWithoutAClick) {
  WriteScript(u"あ\n.TOF\n\n.PST AFTER = 1\nい\n\n");
  bool shownInWait = false;
  driver.When(InClickWait, [&] { shownInWait = g_messageWindow->IsShown(); });
  ClickEveryWait();
  Play();
  EXPECT_EQ(driver.Variable(u"AFTER"), 1);
  EXPECT_TRUE(shownInWait) << "the next line opened the window again";
  // Pages count from 0, so a wait on the page with .TOF would put a 0 in front of the 1.
  EXPECT_EQ(clickWaitPages, std::vector<int32_t>{1}) << "only the second page waited";
}

TEST_F(TextLineTest, AFontChangeWhileALineIsWrittenWritesItAgainInTheNewFont) {
  WriteScript(u"あいうえお\n\n");
  const int32_t normal = FramesToFirstWait();
  const int32_t start = driver.frame();
  // At one frame per character, set by ResetGameState, the change is meant to arrive before the
  // five characters are finished. The flag is or-ed in to keep other pending changes.
  driver.At(start + 3, [] { g_settingsChanged |= kChangedFont; });
  int32_t waitFrame = -1;
  size_t lines = 0;
  driver.When(InClickWait, [&] {
    waitFrame = driver.frame();
    lines = g_backlog->size();
  });
  ClickEveryWait();
  Play();
  EXPECT_GE(waitFrame - start, normal + 2) << "the line started over";
  // The story clears the flag once it has handled the change.
  EXPECT_EQ(g_settingsChanged & kChangedFont, 0);
  EXPECT_EQ(lines, 1u) << "once in the backlog";
}

TEST_F(TextLineTest, ARequestWhileALineIsWrittenEndsTheRunWithNothingLeft) {
  WriteScript(u"あいうえおかきくけこ\n\n");
  g_loadRequestSlot = 4;
  for (const auto& [request, result] : {std::pair{1, 1}, std::pair{2, 6}}) {
    SCOPED_TRACE(request);
    // Ten characters at one frame each leave the line unfinished when the request comes, four
    // frames into the run. The frame is counted from now because the driver's count runs on
    // between plays.
    driver.At(driver.frame() + 4, [&, request = request] { driver.Request(request); });
    EXPECT_EQ(Play(), result);
    EXPECT_EQ(g_messageWindow, nullptr);
  }
}

// X shows that the variables are restored: it is 5 when the second page begins and 6 when the line
// is written, and the step back returns it to 5 so that the replay ends at 6, not 7. Y is raised
// after the line, so only the replay reaches it.
TEST_F(TextLineTest, AStepBackStartsThePageAgainWithTheVariablesItBeganWith) {
  WriteScript(u".PST X = 5\n\n.PST X + 1\nあいうえお\n.PST Y + 1\n\n.PST Z = 1\n");
  int32_t steps = 0;
  // The first time the second page's line is written, Ctrl+Z; then the page is played through.
  driver.When(
      [] {
        return TextScript::g_currentPage == 1 && g_pageHasText == 0 && g_messageWindow && g_messageWindow->IsShown();
      },
      [&] {
        ++steps;
        driver.Request(3);
      });
  ClickEveryWait();
  // A result of 0 means the story ran to its end; the step back is handled inside the run and does
  // not end it.
  EXPECT_EQ(Play(), 0);
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(driver.Variable(u"X"), 6) << "the page began with X = 5";
  EXPECT_EQ(driver.Variable(u"Y"), 1);
  EXPECT_EQ(driver.Variable(u"Z"), 1);
  EXPECT_EQ(g_backlog, nullptr);
}

}  // namespace
}  // namespace story_test
