// The menu's requests wherever the story waits: back to the title and load end the run with their
// results; a step back starts the page on screen again with the variables and the picture it began
// with. Nothing the story made is left on the screen either way (the fixture checks the screen).
#include <string>
#include <vector>

#include "lib/exception.h"
#include "platform/debug_output.h"
#include "script/scr_gui/story/story_fixture.h"

namespace story_test {
namespace {

constexpr int32_t kTitleRequest = 1;
constexpr int32_t kLoadRequest = 2;
constexpr int32_t kStepBackRequest = 3;

class RequestsTest : public StoryTest {
 protected:
  void SetUp() override {
    StoryTest::SetUp();
    WriteTurnPictures();
    driver.WriteScriptFile("iv.txt", "\nT1\n" + std::string(18, '\n'));
    // The player goes on wherever the story waits.
    ClickEveryWait();
    driver.Whenever(InMenu, [this] { driver.Click(400, MenuItemY(0)); });
    driver.Whenever(InTurnSelection, [this] { driver.Click(100, 300); });
  }
};

struct Place {
  const char* what;
  std::u16string_view page;    // the second page's statements
  std::function<bool()> when;  // the request comes in the first frame of the page in which this holds
  int32_t endResult;           // of the run played through after a step back
};

TEST_F(RequestsTest, EveryRequestReachesTheStoryWhereverItWaits) {
  const Place places[] = {
      {"a text line", u"あいうえおかきくけこ\n", [] { return g_messageWindow->IsShown(); }, 0},
      {"a fade", u".GRP WHITE\n", [] { return true; }, 0},
      {"a flash", u".FLS 3\n", [] { return true; }, 0},
      {"a page end", u"あ\n", InClickWait, 0},
      {"a choice", u".SEL L1 いち\n\n.LAB L1\n", InMenu, 0},
      {"the turn screen's intro", u".SSL 0\n\n.LAB T1\n", [] { return TurnNumber() != nullptr; }, 0},
      {"the turn screen's buttons", u".SSL 0\n\n.LAB T1\n", InTurnSelection, 0},
      {"an ending", u".END\n", [] { return true; }, 1},
  };
  g_loadRequestSlot = 4;
  for (const Place& place : places) {
    for (const auto& [request, result] :
         {std::pair{kTitleRequest, 1}, std::pair{kLoadRequest, 6}, std::pair{kStepBackRequest, place.endResult}}) {
      SCOPED_TRACE(testing::Message() << place.what << ", request " << request);
      WriteScript(u".PST X = 5\n\n.PST X + 1\n" + std::u16string(place.page) + u"\n.PST DONE = 1\n");
      int32_t requests = 0;
      driver.When([&] { return TextScript::g_currentPage == 1 && g_gameRoot && place.when(); },
                  [&] {
                    ++requests;
                    driver.Request(request);
                  });
      EXPECT_EQ(Play(), result);
      EXPECT_EQ(requests, 1);
      if (request == kStepBackRequest) {
        EXPECT_EQ(driver.Variable(u"X"), 6) << "the page began again with X = 5";
        EXPECT_EQ(driver.Variable(u"DONE"), place.endResult == 0 ? 1 : 0);
      } else {
        EXPECT_EQ(driver.Variable(u"DONE"), 0);
      }
      EXPECT_EQ(g_gameRoot, nullptr);
    }
  }
}

TEST_F(RequestsTest, AStepBackRestoresThePictureOfThePageAsALoadWould) {
  WritePicture("RED0000", 0xFF0000);
  // The second page draws nothing itself: what it shows after the step back comes from the record.
  WriteScript(u".GRP RED0000\nあ\n\n.PST Y + 1\nい\n\n.PST DONE = 1\n");
  std::vector<uint32_t> pictures;  // at each click wait of the second page
  driver.Whenever([] { return InClickWait() && TextScript::g_currentPage == 1; },
                  [&] {
                    pictures.push_back(driver.Pixel(400, 200));
                    if (pictures.size() == 1) driver.Request(kStepBackRequest);
                  });
  EXPECT_EQ(Play(), 0);
  ASSERT_GE(pictures.size(), 2u);
  EXPECT_EQ(pictures.front(), 0xFF0000u);
  EXPECT_EQ(pictures.back(), 0xFF0000u) << "composed from the record and shown with the page's line";
  EXPECT_EQ(driver.Variable(u"Y"), 1);
  EXPECT_EQ(driver.Variable(u"DONE"), 1);
}

TEST_F(RequestsTest, APictureThatDoesNotLoadEndsTheGameWithALineNamingTheStatement) {
  WriteScript(u"あ\n\n.SSL 0\n");
  driver.WriteScriptFile("turnbg.bmp", "");
  platform::DebugOutputCapture debug;
  EXPECT_EQ(Play(), 0);
  EXPECT_NE(debug.Text().find(u"_start.txt(4): Error: "), std::u16string::npos);
  EXPECT_EQ(g_gameRoot, nullptr);
}

}  // namespace
}  // namespace story_test
