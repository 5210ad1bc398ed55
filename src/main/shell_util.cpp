/*
 * Gives the shell thin helpers over the platform, archive, sound and sprite code. They keep no
 * state of their own and work on the archive and screen globals. A directory that cannot be made
 * throws, while the sound preload and the pointer choice return quietly when there is nothing to
 * work on.
 */
#include "main/shell_util.h"

#include <iterator>
#include <memory>

#include "archive/archive.h"
#include "dxdraw/screen/dx_screen.h"
#include "dxdraw/screen/dx_sprite.h"
#include "main/shell_globals.h"
#include "platform/file.h"
#include "sound/sound_device.h"
#include "sound/stream_channel.h"
#include "sound/wave_slot.h"

namespace {

// The position in this table is the wave slot number, so a new order of names changes which slot
// holds which sound.
constexpr std::u16string_view kSystemSounds[] = {u"SUBMIT.WAV", u"CANCEL.WAV"};

// The three 16 x 16 cells of the pointer picture.
constexpr SpriteCell kPointerCells[] = {
    {16, 16, 0, 0, {0, 0, 16, 16}, 0},
    {16, 16, 4, 0, {16, 0, 32, 16}, 0},
    {16, 16, 8, 8, {112, 0, 128, 16}, 0},
};

}  // namespace

void MakeDirectories(std::u16string_view path) {
  if (!platform::CreateDirectories(path)) throw DirectoryError{std::u16string(path)};
}

bool FileExists(std::u16string_view path) {
  const platform::FileHandle file = platform::OpenFileForRead(path);
  if (file == platform::kNoFile) return false;
  platform::CloseFile(file);
  return true;
}

void PreloadSystemSounds() {
  if (!IsSoundEnabled()) return;
  for (int32_t slot = 0; slot < static_cast<int32_t>(std::size(kSystemSounds)); ++slot) {
    uint32_t size = 0;
    const std::unique_ptr<uint8_t[]> image(LoadArchiveFile(g_systemArchive, kSystemSounds[slot], &size));
    if (image) LoadWaveSlot(slot, image.get(), size);
  }
}

void StopAllChannels() {
  for (int32_t channel = 0; channel < kStreamChannelCount; ++channel) StopStreamChannel(channel);
}

void SetCursorKind(int32_t kind) {
  // The table's size sets the range: kinds 0 to 2 pass, while -1 or 3 leave the current cell as it
  // is.
  if (!g_screen || !g_screen->m_pointerSprite || kind < 0 || kind >= static_cast<int32_t>(std::size(kPointerCells)))
    return;
  g_screen->m_pointerSprite->SetFrame(&kPointerCells[kind]);
}
