#pragma once
// The tables of "iv.txt": twenty jump labels indexed 0 to 19, and judge records that pick a label
// from the values of script variables.
#include <cstdint>
#include <string>

#include "lib/list.h"

namespace TextScript {

class IVJUMPTABLEGROUP;
class IVJUDGETABLEGROUP;

class IVJUMPTABLENODE : public CListNode<IVJUMPTABLENODE, IVJUMPTABLEGROUP> {
 public:
  std::u16string name;  // the label, upper-cased
  std::u16string rest;  // the rest of the line, without its comment
};

class IVJUMPTABLEGROUP : public CListGroup<IVJUMPTABLEGROUP, IVJUMPTABLENODE> {
 public:
  static constexpr int32_t kEntryCount = 20;
};

// Comparison operators of a condition; PJP's '=', '<' and '>' are among them.
enum IvOperator : uint8_t {
  kIvNone = 0,
  kIvEqual = '=',
  kIvNotEqual = '!',
  kIvLess = '<',
  kIvGreater = '>',
  kIvLessOrEqual = '[',
  kIvGreaterOrEqual = ']',
};

// Whether a op b holds; any other operator value never does.
bool CompareHolds(uint8_t op, int32_t a, int32_t b);

struct IvCondition {
  std::u16string lhs;
  std::u16string rhs;
  uint8_t op = kIvNone;

  // Both operands as values (a literal when it begins with a digit, else the live variable or 0).
  bool Holds() const;
};

class IVJUDGETABLENODE : public CListNode<IVJUDGETABLENODE, IVJUDGETABLEGROUP> {
 public:
  static constexpr int32_t kMaxConditions = 8;

  // True when every condition holds (a record without conditions always does).
  bool Holds() const;

  int32_t id = 0;
  std::u16string label;  // upper-cased
  int32_t count = 0;
  IvCondition conditions[kMaxConditions];
};

class IVJUDGETABLEGROUP : public CListGroup<IVJUDGETABLEGROUP, IVJUDGETABLENODE> {};

}  // namespace TextScript
