#pragma once
// Owner of a task record that is run by hand, not from a level: deleted when the owner goes.
#include <memory>

#include "act/act.h"

struct ActDeleter {
  void operator()(ACT* act) const { DeleteACT(act); }
};

using ActPtr = std::unique_ptr<ACT, ActDeleter>;
