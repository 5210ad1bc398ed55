#pragma once
// Plays the game headless, as a player would: the window shown offscreen, the display, the root
// view and the screen, the task levels and the sound device on a pulled output, all on a virtual
// clock that moves one tick a frame. Input is queued for chosen frames or for the first frame in
// which a condition holds; the front image, the sound heard, the variables and the files are there
// to read. The interface picture is plain white. One driver at a time; it puts every global it set
// back when it goes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "main/win_app.h"
#include "platform/audio_device.h"
#include "platform/clock.h"
#include "support/temp_dir.h"
#include "support/window_driver.h"

struct ACT;
class DxDisplay;
class IArchive;
namespace DxDraw {
class DxSurface;
}

namespace testing_support {

// Keys by their input-event numbers, as PressKey takes them.
enum PlayKey : uint32_t {
  kKeyEscape = 1,
  kKeyEnter = 28,
  kKeyLeftControl = 29,
  kKeyLeftShift = 42,
  kKeyRightShift = 54,
  kKeyF12 = 88,
};

class PlayDriver {
 public:
  static constexpr int64_t kTickMicros = 16667;    // just over 1/60 s
  static constexpr uint32_t kFramesPerTick = 735;  // sound frames at 44100 Hz
  static constexpr int32_t kDefaultFrameLimit = 20000;

  PlayDriver();
  ~PlayDriver();
  PlayDriver(const PlayDriver&) = delete;
  PlayDriver& operator=(const PlayDriver&) = delete;

  // Frame steps run so far.
  int32_t frame() const { return frame_; }
  // Runs the action in the given frame (counted from the driver's start), after its input poll.
  void At(int32_t frame, std::function<void()> action);
  // Runs the action once, in the first frame in which the condition holds.
  void When(std::function<bool()> condition, std::function<void()> action);
  // Runs the action in every frame in which the condition holds.
  void Whenever(std::function<bool()> condition, std::function<void()> action);
  // Frame steps of its own until the condition holds (true) or frames have run (false).
  bool RunUntil(const std::function<bool()>& condition, int32_t frames);
  // Past this many frames every frame step quits quietly, so a test that goes wrong ends.
  void SetFrameLimit(int32_t frames) { frameLimit_ = frames; }
  bool ReachedFrameLimit() const { return frame_ >= frameLimit_; }

  // Input, seen by the next frame step's poll. A click is pressed now and let go a frame later.
  void MovePointer(int32_t x, int32_t y);
  void Click(int32_t x, int32_t y, Button button = Button::kLeft);
  void Press(Button button, int32_t x, int32_t y);
  void Release(Button button, int32_t x, int32_t y);
  void PressKey(uint32_t key);
  void ReleaseKey(uint32_t key);
  void TapKey(uint32_t key);
  // What a menu command leaves for the frame step: 1 back to the title, 2 load, 3 step back.
  void Request(int32_t request);
  // The answer of every message box from now on (its default button for 0).
  void AnswerBoxes(int answer);

  // The front image (0x00RRGGBB).
  uint32_t Pixel(int32_t x, int32_t y) const;
  // The sound heard since the last call (16-bit stereo), and its loudness.
  std::vector<int16_t> TakeHeard();
  static double Rms(const std::vector<int16_t>& samples);
  // A live integer variable, or fallback.
  static int32_t Variable(std::u16string_view name, int32_t fallback = 0);

  // Game data in folders: files are written as given (scripts: give them in code page 932), and
  // g_scriptArchive and g_soundArchive open the folders.
  void WriteScriptFile(const std::string& name, const std::string& bytes) const;
  void WriteSoundFile(const std::string& name, const std::string& bytes) const;
  void OpenArchives();
  // The data folder (g_dataFolder): saves and "save00.dat" land here.
  const TempDir& dataFolder() const { return data_; }

  platform::VirtualClock clock;

 private:
  static int32_t FrameTask(ACT* act, int32_t message, intptr_t, intptr_t);
  void OnFrame();

  struct Pending {
    std::function<bool()> due;
    std::function<void()> action;
    bool repeats = false;
    bool done = false;
  };

  platform::ScopedClock scopedClock_{clock};
  platform::ScopedPulledAudio audio_;
  TempDir data_;
  TempDir script_;
  TempDir sound_;
  WinApp app_;
  std::unique_ptr<DxDisplay> display_;
  DxDraw::DxSurface* systemImage_ = nullptr;
  IArchive* scriptArchive_ = nullptr;
  IArchive* soundArchive_ = nullptr;
  std::vector<Pending> pending_;
  std::vector<int16_t> heard_;
  int32_t frame_ = 0;
  int32_t frameLimit_ = kDefaultFrameLimit;
};

}  // namespace testing_support
