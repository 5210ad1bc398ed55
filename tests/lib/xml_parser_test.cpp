/*
 * Checks the event side of the XML parser. A recorder passed as the callback context turns each
 * event into a line of text, so a whole parse is compared as one string together with the parser's
 * result code. Callbacks return true to go on and false to stop.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib/xml_parser.h"
#include "platform/utf8.h"

namespace {

// Records every event as one line; stops at the start of an element named "stop".
struct Recorder {
  std::string events;

  static Recorder& Of(void* context) { return *static_cast<Recorder*>(context); }
  // The comma expression records the event, then yields true so that the parse goes on.
  static bool Start(void* c) { return Of(c).Add("start"), true; }
  static bool Text(void* c, std::u16string_view text) { return Of(c).Add("text " + platform::Utf16ToUtf8(text)), true; }
  static bool Element(void* c, std::u16string_view name, const XML::AttributeList& attributes) {
    std::string line = "element " + platform::Utf16ToUtf8(name);
    for (const auto& a : attributes) line += " " + platform::Utf16ToUtf8(a.name) + "=" + platform::Utf16ToUtf8(a.value);
    Of(c).Add(line);
    // The line is already recorded when the parse is stopped, so the stopping element still shows
    // in the log.
    return name != u"stop";
  }
  static bool End(void* c, std::u16string_view name) { return Of(c).Add("end " + platform::Utf16ToUtf8(name)), true; }
  static bool Instruction(void* c, std::u16string_view text) {
    return Of(c).Add("pi " + platform::Utf16ToUtf8(text)), true;
  }
  void Add(const std::string& line) { events += line + "\n"; }
};

// Filled by position, so the order must match the members of XML::Callbacks.
constexpr XML::Callbacks kRecording = {Recorder::Start, Recorder::Text, Recorder::Element, Recorder::End,
                                       Recorder::Instruction};

XML::Parser::Result ParseWith(const std::string& document, Recorder& recorder, uint32_t options = XML::kTrimLines) {
  CMemoryReaderSJIS reader(document.data(), document.size());
  XML::Parser parser;
  return parser.Parse(reader, kRecording, &recorder, options);
}

TEST(XmlParser, ReportsEventsInDocumentOrder) {
  Recorder recorder;
  // "lost" stands outside any element and yields no event, the comment arrives through the
  // instruction callback, and <b/> gives both a start and an end.
  EXPECT_EQ(ParseWith("<?xml version='1.0'?>lost<a x='1'>one<!-- c - -- ->\n--><b/>two\n three</a>", recorder),
            XML::Parser::kComplete);
  EXPECT_EQ(recorder.events,
            "start\npi <?xml version='1.0'?>\nelement a x=1\ntext one\npi <!-- c - -- ->\n-->\nelement b\nend b\n"
            "text two\nthree\nend a\n");
}

TEST(XmlParser, ACallbackCanStopTheParse) {
  Recorder recorder;
  EXPECT_EQ(ParseWith("<a><stop/><never/></a>", recorder), XML::Parser::kStopped);
  EXPECT_EQ(recorder.events, "start\nelement a\nelement stop\n");
}

TEST(XmlParser, WithoutTrimmingLinesKeepTheirBlanks) {
  Recorder recorder;
  // Even without trimming the empty line is dropped; only the blanks around x and y survive.
  EXPECT_EQ(ParseWith("<a>  x  \n\n y</a>", recorder, 0), XML::Parser::kComplete);
  EXPECT_EQ(recorder.events, "start\nelement a\ntext   x  \n y\nend a\n");
}

}  // namespace
