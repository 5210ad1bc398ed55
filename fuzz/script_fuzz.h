#pragma once
// What the script harnesses share: the variables that the seed scripts and tables name, in two
// settings that fall on different sides of their comparisons, and a table of jumps and judges
// over the seed scripts' labels and those variables.
#include <cstdint>
#include <string_view>

#include "script/variables.h"

namespace fuzz {

struct SeedVariable {
  const char16_t* name;
  int32_t values[2];
};

constexpr SeedVariable kSeedVariables[] = {
    {u"A", {0, 7}},     {u"B", {1, 7}},     {u"C", {-1, 2}}, {u"X", {3, 4}}, {u"Y", {3, -4}},
    {u"FLAG", {1, 0}}, {u"COUNT", {2, 1}}, {u"N", {3, 19}}, {u"F", {0, 1}},
};

inline void SetSeedVariables(int setting) {
  for (const SeedVariable& v : kSeedVariables)
    TextScript::SetVariable(TextScript::g_variableTable, v.name, v.values[setting]);
}

// Twenty jump labels, then judges that pick other labels while their conditions hold.
constexpr std::string_view kSeedIvTable =
    "A\nNEXT\nL\nA\nNEXT\nL\nA\nNEXT\nL\nA\nNEXT\nL\nA\nNEXT\nL\nA\nNEXT\nL\nA\nNEXT\n"
    "#3\nNEXT\nFLAG = 1\nCOUNT >= 2\n"
    "#3\nL\nX <> Y\n"
    "#5\nA\nC << 0\nB >> A\nN <= 5\n"
    "#19\nL\n";

}  // namespace fuzz
