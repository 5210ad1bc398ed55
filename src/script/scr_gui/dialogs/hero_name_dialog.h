#pragma once
// Dialog 116: the hero's family and given names, which the next text that shows them uses.
#include <cstdint>

enum HeroNameDialogControl : int32_t { kFamilyNameEdit = 1061, kGivenNameEdit = 1062 };

// Eight characters can be typed in each; OK with either empty keeps the dialog open.
void HeroNameDialog();
