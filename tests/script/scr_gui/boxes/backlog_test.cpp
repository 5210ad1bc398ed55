// The backlog: its line table and faces, scrolling by keys, wheel, the bar's ends and the thumb,
// a face's voice heard again, the assertion for a voice without a face, and the screen given
// back on every way out.
#include "script/scr_gui/boxes/backlog.h"

#include <deque>

#include "script/scr_gui/screen_play_fixture.h"
#include "lib/xml_document.h"
#include "script/scr_gui/boxes/backlog_table.h"
#include "script/script_exception.h"
#include "sound/stream_channel.h"
#include "support/window_driver.h"

namespace screen_play_test {
namespace {

std::u16string Repeat(char16_t c, size_t n) { return std::u16string(n, c); }

// Sizes are in UTF-16 units, so a surrogate pair adds two.
std::vector<size_t> LineLengths(const BacklogTable& table) {
  std::vector<size_t> lengths;
  for (std::u16string_view line : table.lines) lengths.push_back(line.size());
  return lengths;
}

TEST(BacklogTableTest, EntriesAreCutAfter46CharactersAndAtNewlinesWithAnEmptyLineAfterEach) {
  // After 45 letters this is the 46th character, so the line is full at 47 units and b starts the
  // next one.
  const std::u16string pair = u"\U0001F600";
  // The last length is the empty line put after the entry. 100 characters give 46, 46 and 8 before
  // it. A text that ends in a newline has an empty line of its own as well, hence the two zeros
  // after ab and cd.
  const struct {
    const char* what;
    std::u16string text;
    std::vector<size_t> lengths;
  } cases[] = {
      {"100 characters", Repeat(u'あ', 100), {46, 46, 8, 0}},
      {"exactly 46", Repeat(u'a', 46), {46, 0}},
      {"a newline after the 46th starts an empty line", Repeat(u'a', 46) + u"\nb", {46, 0, 1, 0}},
      {"a newline starts the count again", Repeat(u'a', 45) + u"\n" + Repeat(u'b', 47), {45, 46, 1, 0}},
      {"newlines are dropped", u"ab\ncd\n", {2, 2, 0, 0}},
      {"an empty text", u"", {0, 0}},
      {"a surrogate pair is one character", Repeat(u'a', 45) + pair + u"b", {47, 1, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::deque<BacklogEntry> entries{{c.text, u""}};
    EXPECT_EQ(LineLengths(BuildBacklogTable(entries)), c.lengths);
  }
}

TEST(BacklogTableTest, AVoicedEntryPutsItsFaceBesideItsFirstLine) {
  const std::deque<BacklogEntry> entries{{u"one", u"A01"}, {Repeat(u'x', 100), u""}, {u"three", u"B02"}};
  const BacklogTable table = BuildBacklogTable(entries);
  ASSERT_EQ(table.voices.size(), 2u);
  EXPECT_EQ(table.voices[0].name, u"A01");
  // A face is 48 pixels square and so covers two lines, the entry's own and the empty one after
  // it.
  EXPECT_TRUE(table.voices[0].rect.left == 24 && table.voices[0].rect.top == 0 && table.voices[0].rect.right == 72 &&
              table.voices[0].rect.bottom == 48);
  EXPECT_EQ(table.voices[1].rect.top, 6 * 24) << "after one line, its empty line and four more";
}

TEST(BacklogTableTest, FacesOfTheConfigurationAreCheckedAgainstThePicture) {
  const std::string xml = platform::Utf16ToCp932(
      u"<config><system><backlog>"
      u"<face chr=\"a\" number=\"0\"/>"          // lower case: the key is upper-cased
      u"<face chr=\"Bob\" number=\"2\"/>"        // the first character only
      u"<face chr=\"C\" number=\"3\"/>"          // past the picture's three faces
      u"<face chr=\"D\" number=\"-1\"/>"
      u"<face chr=\"F\" number=\"99999999999\"/>"
      u"<face chr=\"E\" number=\"x\"/>"          // no number: left out
      u"<face number=\"1\"/>"                    // no key: left out
      u"<face chr=\"A\" number=\"1\"/>"          // a second A: the first wins
      u"</backlog></system></config>");
  const std::unique_ptr<XML::Node> config = XML::ParseDocument(xml.data(), xml.size(), XML::kTrimLines);
  ComPtr<DxDraw::DxSurface> picture(DxDraw::CreateSurface(32));
  // Three cells of 48 pixels, so only the numbers 0 to 2 have a picture.
  picture->Create(144, 48);
  const std::vector<BacklogFace> faces = ReadBacklogFaces(config.get(), *picture);
  // Of eight elements, the one without a number and the one without a key are dropped. The second
  // A stays in the list, but the search stops at the first.
  ASSERT_EQ(faces.size(), 6u);
  // A number outside the picture, even one too large for 32 bits, keeps its key: the face is found
  // but not drawn. That differs from E, which is not found at all. B has number 2, so its cell
  // starts at 2 * 48 = 96.
  const struct {
    const char16_t* voice;
    bool found, drawn;
    int32_t left;
  } cases[] = {{u"A01", true, true, 0}, {u"B7", true, true, 96}, {u"C", true, false, 0},
               {u"D", true, false, 0},  {u"F", true, false, 0},  {u"E", false, false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(platform::Utf16ToCp932(c.voice));
    const BacklogFace* face = FindBacklogFace(faces, c.voice);
    // Must stop the test on a mismatch, since the face is dereferenced below.
    ASSERT_EQ(face != nullptr, c.found);
    if (!face) continue;
    EXPECT_EQ(face->drawn, c.drawn);
    if (c.drawn) {
      EXPECT_EQ(face->cell.source.left, c.left);
    }
  }
  EXPECT_EQ(ReadBacklogFaces(nullptr, *picture).size(), 0u) << "no configuration, no faces";
}

// Thumb() picks the thumb out of the screen's sprites by where its cell lies in the source
// picture.
constexpr int32_t kThumbCellLeft = 32;
constexpr int32_t kVoicedEntry = 3;  // its face stands beside line 6

// BackLog returns only when the backlog closes, so input and looks at the screen are scheduled on
// the driver before the call.
class BacklogTest : public ScreenPlayTest {
 protected:
  void SetUp() override {
    ScreenPlayTest::SetUp();
    WriteConfig(u"<config><system><backlog><face chr=\"A\" number=\"0\"/><face chr=\"B\" number=\"1\"/>"
                u"</backlog></system></config>");
    // Faces: red, green, blue.
    WritePicture("title/backlogface", testing_support::PngPicture(144, 48, [](uint32_t x, uint32_t) {
                   // Plain colours let FirstLine recognise face A by its red channel alone.
                   return x < 48 ? 0xFF0000FFu : x < 96 ? 0x00FF00FFu : 0x0000FFFFu;
                 }));
    WriteSound("voice/A01", 3.0);
  }

  // Entries of one line each, which make two lines with the empty one after them.
  void FillBacklog(int32_t entries, std::u16string voice = u"A01") {
    g_backlog = std::make_unique<std::deque<BacklogEntry>>();
    // Just one entry has a voice, so there is a single face on the backdrop to measure from.
    for (int32_t i = 0; i < entries; ++i) g_backlog->push_back({u"ことば", i == kVoicedEntry ? voice : u""});
  }

  static DxDraw::DxSprite* Thumb() {
    for (DxDraw::DxSprite* sprite : ScreenChildren<DxDraw::DxSprite>())
      if (sprite->m_cell.source.left == kThumbCellLeft && sprite->m_cell.source.top == 240) return sprite;
    // No thumb exists while the lines fit on the screen; ThumbY then gives -1.
    return nullptr;
  }
  static int32_t ThumbY() { return Thumb() ? static_cast<int32_t>(Thumb()->m_position[1]) : -1; }
  // The first line shown, from where the voiced entry's red face stands on the backdrop.
  static int32_t FirstLine() {
    DxDraw::DxSurfaceSprite32* backdrop = ScreenChildren<DxDraw::DxSurfaceSprite32>().front();
    for (int32_t y = 0; y < 600; y += 24)
      if ((SurfacePixel(backdrop, 48, y + 1) >> 16 & 0xFF) > 200) return 2 * kVoicedEntry - y / 24;
    return -1;
  }

  struct Seen {
    int32_t first, thumbY;
  };
  // Runs the actions a few frames apart, looking at the backlog after each, then closes it.
  std::vector<Seen> Play(const std::vector<std::function<void()>>& actions) {
    // Entry 0 is the state after opening, and entry i + 1 the state after action i. The scheduled
    // lambdas refer to this local, which is sound because BackLog runs them all before Play
    // returns.
    std::vector<Seen> seen;
    int32_t frame = driver.frame() + 3;
    driver.At(frame, [&] { seen.push_back({FirstLine(), ThumbY()}); });
    for (const auto& action : actions) {
      driver.At(frame += 1, action);
      // Five frames give the backlog time to handle the input and draw before it is looked at.
      driver.At(frame += 5, [&] { seen.push_back({FirstLine(), ThumbY()}); });
    }
    // The right click closes the backlog. Without it BackLog would not return.
    ClickAt(frame + 2, 400, 300, testing_support::Button::kRight);
    BackLog();
    return seen;
  }
};

TEST_F(BacklogTest, ThirtyLinesOpenAtTheEndAndScrollByKeysWheelAndTheBarsEnds) {
  FillBacklog(15);
  const std::vector<Seen> seen = Play({
      [this] { driver.TapKey(kKeyUp); },
      [] { testing_support::TurnWheel(g_hWnd, -120); },
      [this] { driver.TapKey(kKeyDown); },  // at the end already
      [this] { driver.MovePointer(700, 26); },
      [this] { driver.Click(700, 26); },  // the bar's upper end
      [this] { driver.TapKey(kKeyUp); },
  });
  // The first pair is the opening state. Moving onto the bar's end changes nothing; the click
  // there scrolls up one line.
  const std::vector<std::pair<int32_t, int32_t>> expected = {{5, 532}, {4, 432}, {5, 532}, {5, 532},
                                                             {5, 532}, {4, 432}, {3, 333}};
  ASSERT_EQ(seen.size(), expected.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].first, expected[i].first);
    EXPECT_EQ(seen[i].thumbY, expected[i].second);
  }
}

TEST_F(BacklogTest, DraggingTheThumbScrollsToWhereItIsLetGo) {
  FillBacklog(15);
  const std::vector<Seen> seen = Play({
      [this] { driver.MovePointer(700, 540); },
      [this] { driver.Press(testing_support::Button::kLeft, 700, 540); },  // 8 below the thumb's top
      [this] { driver.MovePointer(700, 300); },
      [this] { driver.MovePointer(700, 10); },  // past the top: the thumb stops at 36
      [this] { driver.Release(testing_support::Button::kLeft, 700, 10); },
      [this] { driver.MovePointer(700, 300); },  // no longer dragging
  });
  ASSERT_EQ(seen.size(), 7u);
  // The grip is kept while dragging: the press was 8 below the top, so a pointer at 300 puts the
  // thumb at 292.
  EXPECT_EQ(seen[3].thumbY, 292);
  // 256 * 5 / 496 is 2 in whole numbers. The text already follows during the drag, not just at the
  // release.
  EXPECT_EQ(seen[3].first, (292 - 36) * 5 / 496);
  EXPECT_EQ(seen[4].thumbY, 36);
  EXPECT_EQ(seen[4].first, 0);
  // The pointer is back at 300, but the button was let go before, so the thumb stays.
  EXPECT_EQ(seen[6].thumbY, 36);
}

// The same gestures as in the scrolling tests must have no effect here.
TEST_F(BacklogTest, TwentyFiveLinesOrFewerHaveNoThumbAndDoNotScroll) {
  FillBacklog(12);  // 24 lines
  const std::vector<Seen> seen = Play({
      [this] { driver.MovePointer(700, 540); },
      [this] { driver.Press(testing_support::Button::kLeft, 700, 540); },
      [this] { driver.MovePointer(700, 100); },
      [this] { driver.Release(testing_support::Button::kLeft, 700, 100); },
      [this] { driver.TapKey(kKeyDown); },
      [] { testing_support::TurnWheel(g_hWnd, 120); },
  });
  for (const Seen& s : seen) {
    EXPECT_EQ(s.first, 0);
    EXPECT_EQ(s.thumbY, -1);
  }
}

TEST_F(BacklogTest, AClickOnAFacePlaysItsVoiceOnceAndAClickElsewhereStopsIt) {
  FillBacklog(15);
  struct Voice {
    int32_t id;
    std::u16string name;
  };
  std::vector<Voice> voices;
  // Reads the stream on the voice channel and the name last requested for it. An unchanged id
  // means that the voice was not started afresh.
  const auto look = [&] { voices.push_back({GetStreamChannelId(kVoiceChannel), g_channelRequests[kVoiceChannel].name}); };
  // With line 5 first, the face beside line 6 is at (24, 24) on the screen.
  Play({[this] { driver.MovePointer(40, 40); }, [this] { driver.Click(40, 40); }, look,
        [this] { driver.Click(40, 40); }, look, [this] { driver.MovePointer(400, 300); },
        [this] { driver.Click(400, 300); }, look});
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_NE(voices[0].id, kNoStream);
  EXPECT_EQ(voices[0].name, u"A01");
  EXPECT_EQ(voices[1].id, voices[0].id) << "the voice still playing plays on";
  EXPECT_EQ(voices[2].id, kNoStream);
}

// The configuration has faces for A and B, so a voice beginning with Z finds none.
TEST_F(BacklogTest, AVoiceWithoutAFaceAsksThroughTheAssertionBox) {
  FillBacklog(15, u"Z01");
  // Set beforehand, because the box comes up inside BackLog; ignoring it lets the backlog carry
  // on.
  driver.AnswerBoxes(platform::IDIGNORE);
  Play({});
  ASSERT_FALSE(platform::MessageBoxLog().empty());
  const std::u16string text = platform::MessageBoxLog().front().text;
  EXPECT_NE(text.find(u"BackLog"), std::u16string::npos);
  EXPECT_NE(text.find(u"ボイス番号が規定外です"), std::u16string::npos);
}

TEST_F(BacklogTest, ARequestLeavesWithTheVoiceStoppedAndTheFontChangePassedOn) {
  FillBacklog(15);
  driver.At(3, [this] { driver.MovePointer(40, 40); });
  driver.At(4, [this] { driver.Click(40, 40); });
  // Raised while the backlog is open. The bit must be set again on leaving, so that the screen
  // underneath learns of the change.
  driver.At(8, [] { g_settingsChanged |= kChangedFont; });
  bool playing = false;
  driver.At(10, [&] {
    // Noted just before the request, so the silence checked later comes from leaving and not from
    // a voice that never started.
    playing = GetStreamChannelId(kVoiceChannel) != kNoStream;
    driver.Request(1);
  });
  // Called directly, since the request ends the backlog and Play's closing click is not needed.
  EXPECT_THROW(BackLog(), ScriptException);
  EXPECT_TRUE(playing);
  EXPECT_EQ(GetStreamChannelId(kVoiceChannel), kNoStream);
  EXPECT_NE(g_settingsChanged & kChangedFont, 0);
}

}  // namespace
}  // namespace screen_play_test
