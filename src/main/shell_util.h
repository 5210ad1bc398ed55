#pragma once
// The shell's small services: folders, the file test, the system sounds, stopping the streams and
// the pointer picture's cell.
#include <cstdint>
#include <string>
#include <string_view>

// Raised by MakeDirectories: the program ends through its normal shutdown, then the box
// "Error: 無効なディレクトリ名です。(path)" is shown and the exit code is 1.
struct DirectoryError {
  std::u16string path;
};

// Creates every missing directory along the path; throws DirectoryError when one cannot be made.
void MakeDirectories(std::u16string_view path);
// The file opens for reading.
bool FileExists(std::u16string_view path);

// "SUBMIT.WAV" and "CANCEL.WAV" of the system archive into wave slots 0 and 1, while the sound
// device exists; a missing member is skipped.
void PreloadSystemSounds();
// Stops stream channels 0 to 3.
void StopAllChannels();

// The cell of the screen's pointer sprite: 0 the arrow, 1 the hand, 2 the wait mark. Nothing
// while the screen draws no pointer of its own (as in this game).
void SetCursorKind(int32_t kind);
