#pragma once
// An album entry's pictures: its text is a comma-separated list of picture names, each composed
// by the layer scheme of the picture command and shown over the whole screen until a click.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The pieces between the commas, empty ones too; an empty text is one empty piece.
std::vector<std::u16string> SplitCommaList(std::u16string_view text);

// The picture composed of its layers (each missing one said in a box) until a left click (1, the
// next picture) or a right click (0, back to the album); a left click wins when both come at once.
int32_t ShowCgPicture(std::u16string_view name);
