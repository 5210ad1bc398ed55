#pragma once
// The sound device of a SoundSession with a sound archive of named members, each the same
// 1.5-second tone, as g_soundArchive: the base of the suites that play the game's sound requests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "lib/combase/com_ptr.h"
#include "main/shell_globals.h"
#include "sound/support/sound_session.h"
#include "tools/saf_writer.h"

namespace sound_test {

class ToneArchiveSession : public SoundSession {
 protected:
  // Writes "sound.saf" of the members (as "bgm/theme.ogg") and opens it as g_soundArchive.
  void OpenToneArchive(std::initializer_list<std::u16string> members) {
    Tone tone;
    tone.frames = kBlockFrames * 6;
    const std::vector<uint8_t> ogg = EncodeTone(tone);
    std::vector<saf_writer::Member> files;
    for (const std::u16string& member : members) files.push_back({member, ogg});
    std::string error;
    ASSERT_TRUE(saf_writer::WriteArchive(dir_.File("sound.saf"), files, {}, &error)) << error;
    archive_.reset(OpenSafArchive(dir_.File("sound.saf")));
    ASSERT_TRUE(archive_);
    g_soundArchive = archive_.get();
  }
  void TearDown() override {
    SoundSession::TearDown();
    g_soundArchive = nullptr;
  }

  ComPtr<IArchive> archive_;
};

}  // namespace sound_test
