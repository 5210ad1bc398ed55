/*
 * Checks which member lists BuildArchive accepts for an archive version and encoding. Refusal
 * folds success and error into one string, so the table of refused inputs and the accepted case at
 * the end are both plain text comparisons.
 */
#include "tools/saf_writer.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using saf_writer::Encoding;
using saf_writer::Member;
using saf_writer::Options;

// A success gives "<built>", which contains none of the expected reasons, so an input wrongly
// accepted fails too.
std::string Refusal(const std::vector<Member>& members, const Options& options) {
  std::string error;
  return saf_writer::BuildArchive(members, options, &error) ? "<built>" : error;
}

TEST(SafWriter, RefusesWhatTheFormatCannotHold) {
  const Options v5{5, Encoding::kStored, false};
  const Options v6{6, Encoding::kStored, false};
  // The first name has 21 bytes, one too many. "d/x" clashes with "D" because its folder counts as
  // a member and case is ignored.
  const struct {
    std::vector<Member> members;
    Options options;
    const char* reason;
  } cases[] = {
      {{{u"twenty_one_bytes_name", {}}}, v5, "longer than 20 bytes"},
      {{{u"漢字", {}}}, v5, "begins with a byte"},
      {{{u"a b", {}}}, v5, "holds a space"},
      {{{u"a😀", {}}}, v6, "code page 932"},
      {{{u"A.txt", {}}, {u"a.TXT", {}}}, v6, "two members"},
      {{{u"d/x", {}}, {u"D", {}}}, v6, "two members"},
      {{{u"a//b", {}}}, v6, "bad member path"},
      {{{u"../b", {}}}, v6, "bad member path"},
      {{{u"a", {}}}, {5, Encoding::kLzss, false}, "no LZSS"},
      {{{u"a", {}}}, {7, Encoding::kStored, false}, "versions 5 and 6"},
  };
  for (const auto& c : cases)
    EXPECT_NE(Refusal(c.members, c.options).find(c.reason), std::string::npos)
        << c.reason << ": " << Refusal(c.members, c.options);
  // What version 5 can hold: 20 bytes, double-byte characters after the first byte.
  EXPECT_EQ(Refusal({{u"ab漢字漢字漢字漢字.t", {}}, {u"d", {}, true}, {u"d/x", {}}}, v5), "<built>");
}

}  // namespace
