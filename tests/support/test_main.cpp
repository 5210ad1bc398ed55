#include <gtest/gtest.h>

#include "support/box_answers.h"

// No test may wait for a person: every box takes its default answer unless a test says otherwise.
int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing_support::AnswerBoxesByDefault();
  return RUN_ALL_TESTS();
}

// Tests ask for impossible sizes on purpose: the sanitizer build must answer them with NULL.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }

// fontconfig and Qt keep caches for the life of the process; the same list as CI's.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\nleak:libQt6\nleak:libdbus\n"; }
