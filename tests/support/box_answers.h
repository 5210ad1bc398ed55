#pragma once
#include "platform/message_box.h"

namespace testing_support {

// How every test starts: each box takes its default button, so that no test waits for a person.
inline void AnswerBoxesByDefault() {
  platform::SetMessageBoxPolicy([](const platform::MessageBoxRecord& box) {
    return platform::DefaultMessageBoxAnswer(box.style);
  });
}

}  // namespace testing_support
