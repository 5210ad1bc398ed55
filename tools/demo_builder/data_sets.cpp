/*
 * Turns the demo's text sources and its generated pictures and sounds into three sets of files.
 * The scenario texts are read first, because the layout and story facts taken from them shape the
 * lists of picture and sound jobs. Those jobs run in parallel, one stage after another, and share
 * a locked collector for each kind and a gallery that later stages paint from. The results are
 * then sorted into system, script and sound members, and the writers run in parallel over these
 * lists, which must not change from then on.
 */
#include "tools/demo_builder/data_sets.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

#include "platform/utf8.h"
#include "tools/demo_builder/parallel.h"
#include "tools/demo_builder/pictures.h"
#include "tools/demo_builder/scenario.h"
#include "tools/demo_builder/sounds.h"
#include "tools/saf_writer.h"

namespace demo {
namespace {

namespace fs = std::filesystem;
using saf_writer::Member;

// Binary mode keeps the line ends as they are on disk for ToGameText. An empty file gives an empty
// string; one that cannot be opened throws.
std::string ReadSource(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

Member TextMember(const fs::path& folder, const std::string& name) {
  const std::string text = ToGameText(ReadSource(folder / name), (folder / name).string());
  return {platform::Utf8ToUtf16(name), std::vector<uint8_t>(text.begin(), text.end()), false};
}

// The reference points into the vector, so it holds only until the vector is next changed. A
// missing path throws, so callers need no check.
const Member& Find(const std::vector<Member>& members, std::u16string_view path) {
  const auto it = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.path == path; });
  if (it == members.end()) throw std::runtime_error("no member " + platform::Utf16ToUtf8(path));
  return *it;
}

// The members that jobs make, gathered from the threads that make them.
class Made {
 public:
  // Members land in the order in which the jobs finish, so later code must pick them by path and
  // not by position.
  void Add(std::u16string path, std::vector<uint8_t> data) {
    const std::lock_guard<std::mutex> guard(lock_);
    members_.push_back({std::move(path), std::move(data), false});
  }
  // Takes no lock, so the jobs that call Add must have finished before this.
  std::vector<Member> Take() { return std::move(members_); }

 private:
  std::mutex lock_;
  std::vector<Member> members_;
};

// The work of painting and encoding the pictures of one stage, which go into the gallery for the
// stages after it.
void AddPictureWork(const std::vector<PictureJob>& jobs, Stage stage, Gallery& gallery, std::mutex& galleryLock,
                    Made& made, std::vector<std::function<void()>>& work) {
  for (const PictureJob& job : jobs) {
    if (job.stage != stage) continue;
    // The closure refers to the job in place, so the jobs vector must not grow or go away before
    // the work has run.
    work.push_back([&job, &gallery, &galleryLock, &made] {
      const QImage image = job.paint(gallery);
      made.Add(job.name + PictureSuffix(job.format), EncodePicture(image, job.format, job.alpha));
      // The image is painted and encoded before this lock is taken, so the slow part is not
      // serialised by it.
      const std::lock_guard<std::mutex> guard(galleryLock);
      gallery.Add(job.name, image);
    });
  }
}

void AddSoundWork(const std::vector<SoundJob>& jobs, Made& made, std::vector<std::function<void()>>& work) {
  for (const SoundJob& job : jobs) work.push_back([&job, &made] { made.Add(job.path, job.make()); });
}

void WriteArchive(const fs::path& path, const std::vector<Member>& members, const saf_writer::Options& options) {
  fs::create_directories(path.parent_path());
  std::string error;
  if (!saf_writer::WriteArchive(platform::Utf8ToUtf16(path.string()), members, options, &error))
    throw std::runtime_error(path.string() + ": " + error);
}

void WriteFolder(const fs::path& folder, const std::vector<Member>& members) {
  // Clears what an earlier build left, so that a member since renamed or dropped does not linger.
  // A folder that does not exist yet is no error.
  fs::remove_all(folder);
  for (const Member& member : members) {
    const fs::path path = folder / platform::Utf16ToUtf8(member.path);
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(member.data.data()), static_cast<std::streamsize>(member.data.size()));
    // One test covers both steps: a stream that failed to open fails the write as well.
    if (!out) throw std::runtime_error("cannot write " + path.string());
  }
}

// The archives' formats: the interface picture and system sounds in a scrambled version 5 archive
// of zlib members, the story and its pictures in version 6 with LZSS, the sounds stored.
const saf_writer::Options kSystemArchive{5, saf_writer::Encoding::kZlib, true};
const saf_writer::Options kScriptArchive{6, saf_writer::Encoding::kLzss, false};
const saf_writer::Options kSoundArchive{6, saf_writer::Encoding::kStored, false};

}  // namespace

void BuildDataSets(const fs::path& demoFolder, const fs::path& buildFolder) {
  const fs::path scenario = demoFolder / "scenario";
  std::vector<Member> script{TextMember(scenario, "_start.txt"), TextMember(scenario, "iv.txt"),
                             TextMember(scenario, "config.xml")};
  // Reads the converted text from the member and not from the file, so the story facts match what
  // the archive will hold.
  auto text = [&](std::u16string_view name) {
    const std::vector<uint8_t>& data = Find(script, name).data;
    return std::string(data.begin(), data.end());
  };
  Layout layout;
  ReadConfigLayout(text(u"config.xml"), layout);
  const StoryFacts story = ReadStory(text(u"_start.txt"), text(u"iv.txt"), "_start.txt", layout);

  std::vector<PictureJob> pictures;
  for (auto list : {SceneryPictures(), EventPictures(), CharacterPictures(layout), InterfacePictures(),
                    TitlePictures(layout), ExtrasPictures(layout), TurnPictures()})
    std::move(list.begin(), list.end(), std::back_inserter(pictures));
  std::vector<SoundJob> sounds;
  for (auto list : {MusicSounds(story.music), EffectSounds(story.effects), VoiceSounds(story.voices), SystemSounds()})
    std::move(list.begin(), list.end(), std::back_inserter(sounds));

  Made paintings, recordings;
  Gallery gallery;
  std::mutex galleryLock;
  // A stage must be finished before the next begins, since its paintings are looked up in the
  // gallery by the stages after it.
  for (const Stage stage : kStages) {
    std::vector<std::function<void()>> work;
    // The sounds with the first stage: the longest jobs start while the pictures fill the other threads.
    if (stage == Stage::kPainted) AddSoundWork(sounds, recordings, work);
    AddPictureWork(pictures, stage, gallery, galleryLock, paintings, work);
    RunInParallel(work);
  }
  std::vector<Member> painted = paintings.Take(), sound = recordings.Take();

  std::vector<Member> system;
  for (Member& member : painted) {
    if (member.path.starts_with(u"SYSTEM.")) system.push_back(std::move(member));
    else script.push_back(std::move(member));
  }
  // A path with a slash stays with the sounds, while "SUBMIT.WAV" has none and moves to the system
  // members. Returning true then erases the emptied entry.
  std::erase_if(sound, [&](Member& member) {
    if (member.path.find(u'/') != std::u16string::npos) return false;
    system.push_back(std::move(member));
    return true;
  });

  // The writers share the three lists without a lock, which works because they just read them and
  // write to separate paths.
  std::vector<std::function<void()>> writes{
      [&] { WriteArchive(buildFolder / "data/system.saf", system, kSystemArchive); },
      [&] { WriteArchive(buildFolder / "data/script.saf", script, kScriptArchive); },
      [&] { WriteArchive(buildFolder / "data/sound.saf", sound, kSoundArchive); },
      [&] {
        WriteArchive(buildFolder / "demo-folders/system.saf", system, kSystemArchive);
        WriteFolder(buildFolder / "demo-folders/script/data", script);
        WriteFolder(buildFolder / "demo-folders/script/sound", sound);
      },
      [&] {
        const fs::path bench = demoFolder / "bench";
        std::vector<Member> benchScript{TextMember(bench, "_start.txt"), TextMember(bench, "iv.txt"),
                                        TextMember(bench, "config.xml"), Find(script, u"brand.jpg"),
                                        Find(script, u"title/title.png")};
        // The two pictures that the benchmark cross-fades: two of the story's backgrounds.
        benchScript.push_back({u"BNA0000.jpg", Find(script, u"BGA0000.jpg").data, false});
        benchScript.push_back({u"BNB0000.jpg", Find(script, u"BGD0000.jpg").data, false});
        WriteArchive(buildFolder / "bench-data/system.saf", system, kSystemArchive);
        WriteArchive(buildFolder / "bench-data/script.saf", benchScript, kScriptArchive);
        // The benchmark gets a sound archive with no members, so its set has the same three files
        // as the demo's.
        WriteArchive(buildFolder / "bench-data/sound.saf", {}, kSoundArchive);
      },
  };
  RunInParallel(writes);
}

}  // namespace demo
