/*
 * Builds tiny pictures in memory, packs them into archives in a temporary folder and publishes
 * these through the program's globals, so that a GameScreen can run without real data. A derived
 * test calls Pictures and SetRecord first and constructs the GameScreen on group afterwards, since
 * the constructor reads the records. The globals hold plain pointers, while the fixture's members
 * own the archives and the system image. TearDown undoes the globals in an order that leaves none
 * pointing at something released, and a derived fixture must destroy its screen before calling it.
 */
#pragma once
// The screen window with what a scenario run finds made by the start-up: a script archive of
// small pictures built for the test, the system picture, the sound device on a pulled output with
// a sound archive of music and effects, and clean scene records and modes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "archive/archive.h"
#include "dxdraw/files/bmp_file.h"
#include "dxdraw/picture_encoders.h"
#include "lib/combase/com_ptr.h"
#include "main/settings.h"
#include "main/shell_globals.h"
#include "main/shell_util.h"
#include "platform/audio_device.h"
#include "platform/message_box.h"
#include "script/message/screen_fixture.h"
#include "script/scr_gui/game_state.h"
#include "script/scr_gui/screen/game_screen.h"
#include "script/scr_gui/script_group_app.h"
#include "sound/sound_device.h"
#include "sound/stream_channel.h"
#include "sound/support/ogg_fixture.h"
#include "support/temp_dir.h"
#include "tools/saf_writer.h"

namespace testing_support {


// An RGBA picture: each pixel (x, y) gets rgba(x, y) as 0xRRGGBBAA.
template <class Pixel>
Bytes PngPicture(uint32_t width, uint32_t height, Pixel rgba) {
  picture_encoders::PngParams params;
  params.width = width;
  params.height = height;
  params.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  for (uint32_t y = 0; y < height; ++y) {
    Bytes row;
    for (uint32_t x = 0; x < width; ++x) {
      // The top byte is red and the lowest alpha, so 0x800000FF is an opaque dark red.
      const uint32_t v = rgba(x, y);
      row.insert(row.end(), {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                             static_cast<uint8_t>(v)});
    }
    params.rows.push_back(row);
  }
  return picture_encoders::EncodePng(params);
}

inline Bytes SolidPng(uint32_t width, uint32_t height, uint32_t rgb) {
  // The shift makes room for the alpha byte: 0x123456 becomes 0x123456FF, fully opaque.
  return PngPicture(width, height, [rgb](uint32_t, uint32_t) { return rgb << 8 | 0xFF; });
}

inline Bytes SolidJpeg(uint32_t width, uint32_t height, uint32_t rgb) {
  Bytes samples;
  for (uint32_t i = 0; i < width * height; ++i)
    samples.insert(samples.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)});
  return picture_encoders::EncodeJpeg(width, height, 3, samples);
}

inline Bytes SolidTiff(uint32_t width, uint32_t height, uint32_t rgb) {
  picture_encoders::TiffParams params;
  params.width = width;
  params.height = height;
  for (uint32_t y = 0; y < height; ++y) {
    Bytes row;
    for (uint32_t x = 0; x < width; ++x)
      row.insert(row.end(), {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb)});
    params.rows.push_back(row);
  }
  return picture_encoders::EncodeTiff(params);
}

inline Bytes SolidBmp(uint32_t width, uint32_t height, uint32_t rgb) {
  // The image below only points into this vector, which therefore has to live until the file is
  // built. Its rows are width * 4 bytes apart, while the file is written with 24 bits per pixel.
  std::vector<uint32_t> pixels(size_t{width} * height, rgb & 0xFFFFFF);
  const DxDraw::ImagePixels image{static_cast<int32_t>(width), static_cast<int32_t>(height), 32,
                                  reinterpret_cast<const uint8_t*>(pixels.data()), size_t{width} * 4};
  return DxDraw::BuildBmpFile(image, 24);
}

class GameScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // Taken before a test can change the settings, and put back in TearDown.
    savedSettings_ = g_settings;
    systemImage_ = static_cast<DxDraw::DxSurface32*>(DxDraw::CreateSurface(32));
    systemImage_->Create(800, 600);
    systemImage_->Fill(nullptr, 0xFFFFFF, 255);
    // The global borrows the surface; the reference stays with systemImage_ and is released in
    // TearDown.
    g_systemImage = systemImage_;
    SoundConfig config;
    ASSERT_EQ(InitSound(nullptr, &config), 0);
    sound_test::Tone tone;
    tone.frames = 44100 * 2;
    const std::vector<uint8_t> ogg = sound_test::EncodeTone(tone);
    WriteArchive("sound.saf", {{u"bgm/M01.ogg", ogg}, {u"se/rain.ogg", ogg}, {u"se/door.ogg", ogg}}, soundArchive_);
    g_soundArchive = soundArchive_.get();
    // Comes last, so BoxTexts reports only boxes shown after the set-up.
    platform::ClearMessageBoxLog();
  }
  void TearDown() override {
    // The callbacks may capture locals of the test body, which are gone by now, so they are
    // dropped before anything else.
    input = nullptr;
    watch = nullptr;
    // Channels are stopped while the device and the archive their sounds come from still exist.
    StopAllChannels();
    ShutdownSound();
    g_soundArchive = nullptr;
    g_scriptArchive = nullptr;
    g_systemImage = nullptr;
    systemImage_->Release();
    g_settings = savedSettings_;
    // Records, positions and modes are globals that would otherwise carry over into the next test.
    g_bgState = g_chlState = g_bgmState = g_se1State = g_se2State = SaveStateRecord{};
    g_chrPositions.clear();
    g_chlPositions.clear();
    g_skipMode = g_autoMode = g_pageHasText = 0;
    g_redrawFlags = 0;
    ScreenTest::TearDown();
  }

  // The script archive of these members, as g_scriptArchive.
  void Pictures(const std::vector<saf_writer::Member>& members) {
    WriteArchive("script.saf", members, scriptArchive_);
    g_scriptArchive = scriptArchive_.get();
  }

  static void SetRecord(SaveStateRecord& record, uint8_t state, const char* name) {
    // Clearing first and copying at most size - 1 bytes keeps a NUL at the end, however long the
    // name is.
    record = SaveStateRecord{};
    record.state = state;
    std::strncpy(record.name, name, sizeof(record.name) - 1);
  }

  // Reads four bytes, so the surface must be 32-bit and the point inside it. The top byte is
  // masked off, which leaves 0xRRGGBB.
  static uint32_t RgbOf(DxDraw::DxSurface* surface, int32_t x, int32_t y) {
    uint32_t pixel;
    std::memcpy(&pixel, surface->PixelPtr(x, y), 4);
    return pixel & 0xFFFFFF;
  }

  static int32_t ChildCount(ssGroup* group) {
    int32_t count = 0;
    // The count is raised before it is returned, so the callback's answer is nonzero from the
    // first child on.
    group->ForEachChild([&](ssView*) { return ++count; });
    return count;
  }

  std::vector<std::u16string> BoxTexts() const {
    std::vector<std::u16string> texts;
    for (const platform::MessageBoxRecord& box : platform::MessageBoxLog()) texts.push_back(box.text);
    return texts;
  }

  ScriptStateGroup_App group;

 private:
  // The result goes out through a parameter because the ASSERT macros need a function returning
  // void.
  void WriteArchive(const std::string& file, const std::vector<saf_writer::Member>& members, ComPtr<IArchive>& out) {
    std::string error;
    ASSERT_TRUE(saf_writer::WriteArchive(dir_.File(file), members, {}, &error)) << error;
    out.reset(OpenSafArchive(dir_.File(file)));
    ASSERT_TRUE(out);
  }

  // Members are destroyed in reverse order: both archives are released before the audio override
  // and the folder holding their files. The override is also in place before SetUp opens the sound
  // device.
  TempDir dir_;
  platform::ScopedPulledAudio pulled_;
  ComPtr<IArchive> scriptArchive_;
  ComPtr<IArchive> soundArchive_;
  DxDraw::DxSurface32* systemImage_ = nullptr;
  Settings savedSettings_;
};

}  // namespace testing_support
