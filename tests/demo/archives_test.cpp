// The demo's archives as the program opens them: their formats, what system.saf holds, and the
// folder form, which must hold the same members as the archives.
#include <algorithm>
#include <map>

#include "demo/demo_data.h"
#include "platform/utf8.h"
#include "sound/wave_file.h"

namespace demo_test {
namespace {

struct ArchiveFormat {
  const char* file;
  uint8_t version;
  bool lzss;
};

TEST_F(DemoTest, ArchivesHaveTheirFormats) {
  // system.saf of version 5, script.saf of version 6 with LZSS members, sound.saf stored; and one
  // of them with a scrambled directory.
  const ArchiveFormat kFormats[] = {{"system.saf", 5, false}, {"script.saf", 6, true}, {"sound.saf", 6, false}};
  int scrambled = 0;
  for (const ArchiveFormat& format : kFormats) {
    const std::vector<uint8_t> bytes = FileBytes(std::string(KOVANI_DEMO_DATA_DIR) + "/" + format.file);
    ASSERT_GE(bytes.size(), 4u) << format.file;
    EXPECT_EQ(bytes[1], format.version) << format.file;
    EXPECT_EQ((bytes[0] & 2) != 0, format.lzss) << format.file;
    scrambled += bytes[0] & 1;
  }
  EXPECT_GE(scrambled, 1);
  for (const ArchiveFileEntry& entry : sound_->EnumFiles())
    EXPECT_FALSE(sound_->IsCompressed(entry.path)) << platform::Utf16ToUtf8(entry.path);
  const std::vector<ArchiveFileEntry> members = script_->EnumFiles();
  EXPECT_TRUE(std::any_of(members.begin(), members.end(), [&](const auto& e) { return script_->IsCompressed(e.path); }));
}

TEST_F(DemoTest, SystemArchiveHoldsThePictureAndTheSystemSounds) {
  EXPECT_TRUE(LoadPicture(system_.get(), u"SYSTEM"));
  for (const char16_t* name : {u"SUBMIT.WAV", u"CANCEL.WAV"}) {
    const std::string bytes = MemberText(system_.get(), name);
    WaveChunks chunks;
    ASSERT_TRUE(ParseWave(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &chunks))
        << platform::Utf16ToUtf8(name);
    const platform::WAVEFORMATEX format = ReadWaveFormat(chunks);
    EXPECT_EQ(format.wFormatTag, 1);  // PCM
    EXPECT_EQ(format.wBitsPerSample, 16);
    EXPECT_GT(chunks.dataBytes, 0u);
  }
}

// path -> decoded bytes of every file of an archive.
std::map<std::u16string, std::string> Contents(IArchive* archive) {
  std::map<std::u16string, std::string> contents;
  for (const ArchiveFileEntry& entry : archive->EnumFiles()) contents[entry.path] = MemberText(archive, entry.path);
  return contents;
}

TEST_F(DemoTest, FolderFormHoldsTheArchivesMembers) {
  const ComPtr<IArchive> data = OpenFolder("script/data");
  const ComPtr<IArchive> sound = OpenFolder("script/sound");
  ASSERT_TRUE(data && sound);
  // The folder mode starts where "script/data/_start.txt" exists.
  EXPECT_TRUE(data->Exists(u"_start.txt"));
  EXPECT_EQ(Contents(data.get()), Contents(script_.get()));
  EXPECT_EQ(Contents(sound.get()), Contents(sound_.get()));
  EXPECT_EQ(FileBytes(std::string(KOVANI_DEMO_FOLDERS_DIR) + "/system.saf"),
            FileBytes(std::string(KOVANI_DEMO_DATA_DIR) + "/system.saf"));
}

TEST_F(DemoTest, EveryPictureFormatServesSeveralMembers) {
  // The picture loader tries four formats; each serves several pictures, with alpha where the
  // format has it.
  std::map<std::u16string, int> count, withAlpha;
  for (const ArchiveFileEntry& entry : script_->EnumFiles()) {
    const size_t dot = entry.path.rfind(u'.');
    const std::u16string suffix = entry.path.substr(dot);
    if (suffix != u".jpg" && suffix != u".tif" && suffix != u".png" && suffix != u".bmp") continue;
    const Picture picture = LoadPicture(script_.get(), entry.path.substr(0, dot));
    ASSERT_TRUE(picture) << platform::Utf16ToUtf8(entry.path) << " does not decode";
    ++count[suffix];
    if (picture.HasTransparency()) ++withAlpha[suffix];
  }
  for (const char16_t* suffix : {u".jpg", u".tif", u".png", u".bmp"})
    EXPECT_GE(count[suffix], 3) << platform::Utf16ToUtf8(suffix);
  for (const char16_t* suffix : {u".tif", u".png", u".bmp"})
    EXPECT_GE(withAlpha[suffix], 2) << platform::Utf16ToUtf8(suffix);
}

}  // namespace
}  // namespace demo_test
