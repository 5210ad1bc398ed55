#include <gtest/gtest.h>

#include <string>

#include "lib/xml_document.h"
#include "platform/cp932.h"
#include "platform/utf8.h"

namespace {

using XML::Node;

std::unique_ptr<Node> Parse(std::u16string_view document) {
  const std::string bytes = platform::Utf16ToCp932(document);
  return XML::ParseDocument(bytes.data(), bytes.size(), XML::kTrimLines);
}

std::u16string Attribute(const Node& node, std::u16string_view name) {
  const XML::Attribute* attribute = node.FindAttribute(name);
  return attribute ? attribute->value : u"<none>";
}

TEST(XmlDocument, BuildsElementsAttributesAndTextInDocumentOrder) {
  const auto root = Parse(
      u"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n"
      u"<!-- the game's settings -->\n"
      u"<config version='2'>\n"
      u"  <system title=\"タイトル\" x=\"10\"/>\n"
      u"  <cg name=\"a\"/>text<cg name=\"b\">\n"
      u"    \n   first line   \n\n  second  \n"
      u"  </cg>\n"
      u"</config>\n");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name, u"config");
  EXPECT_EQ(root->parent, nullptr);
  EXPECT_EQ(Attribute(*root, u"version"), u"2");
  ASSERT_EQ(root->ChildCount(), 4u);
  const Node* system = root->FindChild(u"system");
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->parent, root.get());
  EXPECT_EQ(Attribute(*system, u"title"), u"タイトル");
  EXPECT_EQ(system->ChildCount(), 0u);
  const auto cgs = root->FindChildren(u"cg");
  ASSERT_EQ(cgs.size(), 2u);
  EXPECT_EQ(Attribute(*cgs[1], u"name"), u"b");
  EXPECT_EQ(root->children[2]->type, Node::kText);
  EXPECT_EQ(root->GetText(), u"text");
  // Lines lose their blanks, empty lines go, the rest are joined by one LF.
  EXPECT_EQ(cgs[1]->GetText(), u"first line\nsecond");
  EXPECT_EQ(root->FindChild(u"CG"), nullptr) << "names match exactly";
  EXPECT_EQ(Attribute(*root, u"Version"), u"<none>");
}

TEST(XmlDocument, ResolvesNamedEntitiesOnly) {
  auto root = Parse(u"<a x=\"1&amp;2\" y='&lt;&gt;&quot;&apos;'/>");
  ASSERT_TRUE(root);
  EXPECT_EQ(Attribute(*root, u"x"), u"1&2");
  EXPECT_EQ(Attribute(*root, u"y"), u"<>\"'");
  EXPECT_EQ(root->ChildCount(), 0u);
  root = Parse(u"<a>&#65;|&undeclared;|&amp;lt;</a>");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetText(), u"?|?|&lt;");
  // References are resolved inside CDATA sections too, and their text is not trimmed.
  root = Parse(u"<a><![CDATA[ <b> &amp; ]] ]]></a>");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetText(), u" <b> & ]] ");
}

TEST(XmlDocument, DeclaresEntitiesInTheInternalSubset) {
  auto root = Parse(
      u"<!DOCTYPE r [\n  <!-- a comment -->\n  <!ENTITY e \"v\">\n  <!ENTITY e 'second'>\n"
      u"  <!ENTITY lt \"no\">\n  <!ENTITY both \"&e;&e;&lt;\">\n]>\n<r>&e;&both;</r>");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetText(), u"vvv<") << "the first declaration of a name holds";
  // An external identifier, or no subset at all, is passed over.
  root = Parse(u"<!DOCTYPE r SYSTEM \"r.dtd\" [<!ENTITY e 'x'>]><r>&e;</r>");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->GetText(), u"x");
  root = Parse(u"<!DOCTYPE r PUBLIC \"-//x//\" 'r.dtd'><r/>");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name, u"r");
}

TEST(XmlDocument, KeepsItsDeliberateDepartures) {
  // End tags are not compared with the element they close.
  auto root = Parse(u"<a><b>t</c></d>");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name, u"a");
  EXPECT_EQ(root->FindChild(u"b")->GetText(), u"t");
  // The last top-level element is the root; text outside every element is dropped.
  root = Parse(u"before<first/>between<last>in</last>after");
  ASSERT_TRUE(root);
  EXPECT_EQ(root->name, u"last");
  EXPECT_EQ(root->GetText(), u"in");
  // Characters inside a tag that start no attribute are skipped.
  root = Parse(u"<a - x=\"1\" ! >");
  EXPECT_EQ(root, nullptr) << "and a document that ends with an element open fails";
  root = Parse(u"<a - x=\"1\" !></a>");
  ASSERT_TRUE(root);
  EXPECT_EQ(Attribute(*root, u"x"), u"1");
  // A value ends at a line end even without its closing quote; the tag goes on.
  root = Parse(u"<a x=\"abc\n y=\"2\"/>");
  ASSERT_TRUE(root);
  EXPECT_EQ(Attribute(*root, u"x"), u"abc");
  EXPECT_EQ(Attribute(*root, u"y"), u"2");
}

TEST(XmlDocument, SyntaxErrorsGiveNothing) {
  for (const char16_t* document : {
           u"",  // no element at all
           u"<a>",
           u"<a x></a>",
           u"<a x=1></a>",
           u"<a/ ></a>",
           u"</>",
           u"<a></a >",
           u"<>",
           u"<bgm-mode></bgm-mode>",  // "mode" starts an attribute without a value
           u"<a><!-- open",
           u"<a><?pi",
           u"<a><![CDATA[open",
           u"<a><![CDAT[x]]></a>",
           u"<a>&amp",
           u"<!DOCTYPE r [<!ENTITY e \"v\">",
           u"<!DOCTYPE r [<!ELEMENT r ANY>]><r/>",
           u"<!DOCTYPE r [<!ENTITY e \"v\" junk>]><r/>",
           u"<!DOCTYPE r [<!ENTITY % p \"v\">]><r/>",
       }) {
    EXPECT_EQ(Parse(document), nullptr) << platform::Utf16ToUtf8(document);
  }
}

TEST(XmlDocument, EntitiesCannotBlowUpASmallDocument) {
  std::u16string document = u"<!DOCTYPE r [<!ENTITY e0 \"0123456789\">";
  for (int i = 1; i < 30; ++i)
    document += u"<!ENTITY e" + platform::Utf8ToUtf16(std::to_string(i)) + u" \"&e" +
                platform::Utf8ToUtf16(std::to_string(i - 1)) + u";&e" + platform::Utf8ToUtf16(std::to_string(i - 1)) +
                u";\">";
  EXPECT_EQ(Parse(document + u"]><r>&e29;</r>"), nullptr);
  // Each reference within the bounds is fine, but their sum is bounded too.
  std::u16string many = u"<!DOCTYPE r [<!ENTITY e \"" + std::u16string(4000, u'x') + u"\">]><r>";
  for (int i = 0; i < 300; ++i) many += u"&e;";
  EXPECT_EQ(Parse(many + u"</r>"), nullptr);
  EXPECT_NE(Parse(u"<!DOCTYPE r [<!ENTITY e \"" + std::u16string(4000, u'x') + u"\">]><r>&e;</r>"), nullptr);
}

TEST(XmlDocument, ReadsCodePage932AndLineEnds) {
  const std::string bytes = "<a k=\"\xB1\">\x82\xA0\r\nx\ry</a>";
  const auto root = XML::ParseDocument(bytes.data(), bytes.size(), XML::kTrimLines);
  ASSERT_TRUE(root);
  EXPECT_EQ(Attribute(*root, u"k"), u"\uFF71");
  EXPECT_EQ(root->GetText(), u"あ\nx\ry") << "CR LF is one LF, a lone CR is text";
  // A lead byte takes the byte after it, here the "<" of the end tag.
  const std::string broken = "<a>\x81</a>";
  EXPECT_EQ(XML::ParseDocument(broken.data(), broken.size(), XML::kTrimLines), nullptr);
  // A NUL ends the data.
  EXPECT_EQ(XML::ParseDocument("<a/>\0<b/>", 9, XML::kTrimLines)->name, u"a");
}

TEST(XmlDocument, DeepTreesAreBuiltAndFreedWithoutRecursion) {
  std::string document;
  for (int i = 0; i < 200000; ++i) document += "<a>";
  for (int i = 0; i < 200000; ++i) document += "</a>";
  auto root = XML::ParseDocument(document.data(), document.size(), XML::kTrimLines);
  ASSERT_TRUE(root);
  const Node* node = root.get();
  int depth = 1;
  while (node->ChildCount() == 1) node = node->children[0].get(), ++depth;
  EXPECT_EQ(depth, 200000);
  root->Clear();
  EXPECT_EQ(root->ChildCount(), 0u);
}

}  // namespace
