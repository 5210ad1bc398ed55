/*
 * Checks the script variables from the hash of a name up to the table, its snapshot and the pool
 * behind the records. The tests work on the global table, which ScriptTest empties before and
 * after each of them. Much of what they expect follows from the hash: it stops at the first zero
 * byte, so plain Latin names with the same first letter share a hash and only the name itself
 * tells them apart.
 */
#include "script/variables.h"

#include <gtest/gtest.h>

#include "script_fixture.h"

namespace script_test {
namespace {

using namespace TextScript;

class VariablesTest : public ScriptTest {
 protected:
  static std::u16string Names(const VariableMap& table) {
    std::u16string names;
    // Walks the table in its own order and ends each name with a blank, so the result shows order
    // as well as content.
    for (const auto& [hash, record] : table) names += record->name + u' ';
    return names;
  }
};

TEST_F(VariablesTest, HashTakesBytesUpToTheFirstZero) {
  EXPECT_EQ(HashName(u"A"), 0x9F49F478u);
  EXPECT_EQ(HashName(u"B"), 0xB17E4AF0u);
  EXPECT_EQ(HashName(u"ABC"), HashName(u"A"));  // the high byte of 'A' is 0
  EXPECT_EQ(HashName(u"あ"), 0xCCCCCC61u);      // 0x42 then 0x30
  EXPECT_EQ(HashName(u"あい"), 0x48D157C6u);
  EXPECT_EQ(HashName(u""), 0u);
}

TEST_F(VariablesTest, FindsByNameWithoutRegardToCase) {
  SetVariable(g_variableTable, u"ABC", 3);
  const VariableRecord* record = FindVariable(g_variableTable, VariableRecord::kTypeInteger, u"abc");
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->value, 3);
  EXPECT_EQ(FindVariable(g_variableTable, VariableRecord::kTypeText, u"ABC"), nullptr);
  // ABD has the same hash as the stored ABC, so a lookup that trusted the hash alone would find
  // the wrong record.
  EXPECT_EQ(FindVariable(g_variableTable, VariableRecord::kTypeInteger, u"ABD"), nullptr);
}

TEST_F(VariablesTest, OrderIsUnsignedHashThenCreation) {
  SetVariable(g_variableTable, u"AC", 1);
  SetVariable(g_variableTable, u"B", 2);
  SetVariable(g_variableTable, u"AB", 3);
  SetVariable(g_variableTable, u"G", 4);   // 0x0C83FB48: first, though A's hash is negative as a signed value
  SetVariable(g_variableTable, u"ac", 5);  // the same variable as AC
  // AC and AB share the hash of A and keep the order in which they were created. Setting "ac"
  // changes the value of AC in place and adds no entry.
  EXPECT_EQ(Names(g_variableTable), u"G AC AB B ");
  EXPECT_EQ(GetNumericValue(u"AC", 0), 5);
  EXPECT_EQ(GetNumericValue(u"AB", 0), 3);
}

TEST_F(VariablesTest, NumericValues) {
  SetVariable(g_variableTable, u"FLAG", 9);
  // X is code 88 and the digit zero is 48, so it counts as 40: 12 * 10 + 40 is 160. The leading
  // digit makes the text a number, and the default of 7 is not used.
  EXPECT_EQ(GetNumericValue(u"12X", 7), 160);  // every character counts as a digit
  EXPECT_EQ(GetNumericValue(u"FLAG", 7), 9);
  EXPECT_EQ(GetNumericValue(u"NONE", 7), 7);
  EXPECT_EQ(GetNumericValue(u"", 7), 7);
  EXPECT_EQ(GetNumericValue(u"4294967296", 0), 0);  // wraps in 32 bits
  EXPECT_EQ(ParseDecimal(u""), 0);
  EXPECT_EQ(ParseDecimal(u"2147483648"), INT32_MIN);
}

TEST_F(VariablesTest, RegistrationSkipsNumbersEmptyAndKnownNames) {
  SetVariable(g_variableTable, u"KNOWN", 4);
  // The result is 0 whether or not a variable was added, so the table has to be looked at to see
  // that just NEW came in.
  for (const std::u16string_view name : {u"5", u"", u"known", u"NEW"}) EXPECT_EQ(RegisterVariable(name, 0), 0);
  EXPECT_EQ(Names(g_variableTable), u"KNOWN NEW ");
  EXPECT_EQ(GetNumericValue(u"KNOWN", 0), 4);
}

TEST_F(VariablesTest, SnapshotIsACopy) {
  SetVariable(g_variableTable, u"B", 1);
  SetVariable(g_variableTable, u"A", 2);
  // The text record is built by hand and needs its hash set to match its name, because the table
  // is keyed by it.
  VariableRecord text;
  text.type = VariableRecord::kTypeText;
  text.name = u"T";
  text.hash = HashName(u"T");
  text.text = u"文字";
  g_variableTable.emplace(text.hash, CopyVariableRecord(text));
  SnapshotVariables();
  // Changed after the snapshot: the copy must still say 2, and only the next snapshot brings it to
  // 3.
  SetVariable(g_variableTable, u"A", 3);
  EXPECT_EQ(Names(g_variableSnapshot), u"A B T ");
  EXPECT_EQ(FindVariable(g_variableSnapshot, VariableRecord::kTypeInteger, u"A")->value, 2);
  EXPECT_EQ(FindVariable(g_variableSnapshot, VariableRecord::kTypeText, u"T")->text, u"文字");
  SnapshotVariables();
  EXPECT_EQ(FindVariable(g_variableSnapshot, VariableRecord::kTypeInteger, u"A")->value, 3);
  ClearVariableSnapshot();
  EXPECT_TRUE(g_variableSnapshot.empty());
  EXPECT_EQ(g_variableTable.size(), 3u);
}

TEST_F(VariablesTest, RecordsComeFromTheirPool) {
  // Compared with a starting count, so records already in the pool do not matter.
  const size_t before = g_pool16.InUse();
  SetVariable(g_variableTable, u"A", 1);
  EXPECT_EQ(g_pool16.InUse(), before + 1);
  ClearVariableMap(g_variableTable);
  EXPECT_EQ(g_pool16.InUse(), before);
}

}  // namespace
}  // namespace script_test
