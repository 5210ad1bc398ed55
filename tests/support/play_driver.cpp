/*
 * Builds the window, screen, sound and data folder in the constructor and takes them down in the
 * destructor, with a level 0 task tying the driver to the game's own loop. FrameStep polls the
 * input and runs that task, whose OnFrame moves the clock, collects the sound and carries out
 * queued actions. Tests queue with At, When and Whenever and step with RunUntil; input sent from
 * an action waits for the next poll.
 */
#include "support/play_driver.h"

#include <cmath>
#include <utility>

#include "act/act.h"
#include "archive/archive.h"
#include "dxdraw/device/display.h"
#include "dxdraw/dxsurface/dx_surface32.h"
#include "main/frame_step.h"
#include "main/input_state.h"
#include "main/shell_globals.h"
#include "main/shell_util.h"
#include "platform/frame_window.h"
#include "platform/message_box.h"
#include "script/variables.h"
#include "sound/sound_device.h"
#include "sound/stream_channel.h"
#include "support/box_answers.h"
#include "support/game_window.h"
#include "support/screen_window.h"

namespace testing_support {
namespace {

constexpr int32_t kWidth = 800;
constexpr int32_t kHeight = 600;

}  // namespace

PlayDriver::PlayDriver() {
  OpenGameWindow(app_);
  g_quitRequested = 0;
  g_scriptRequest = 0;
  g_appActive = 1;
  g_input = InputState{};

  display_ = std::make_unique<DxDisplay>();
  AttachScreen(app_, *display_);

  SoundConfig config;
  InitSound(nullptr, &config);
  // The driver alone moves the sound on, once a frame, as the thread would.
  LockSound();

  // A plain white interface picture, for the screens that cut their cells from it.
  systemImage_ = DxDraw::CreateSurface(32);
  systemImage_->Create(kWidth, kHeight);
  systemImage_->Fill(nullptr, 0xFFFFFF, 255);
  g_systemImage = static_cast<DxDraw::DxSurface32*>(systemImage_);

  g_dataFolder = data_.Path() + u"/";
  InitACT();
  AttachACT(0, MakeACT(&FrameTask, reinterpret_cast<intptr_t>(this)));
}

PlayDriver::~PlayDriver() {
  // The task goes first, so no frame step can call OnFrame on a half-dismantled driver. The sound
  // lock held since the constructor is given back before the device shuts down.
  TermACT();
  StopAllChannels();
  UnlockSound();
  ShutdownSound();
  // The globals share these pointers, so they are cleared before the objects are released.
  g_scriptArchive = g_soundArchive = nullptr;
  g_systemImage = nullptr;
  systemImage_->Release();
  if (scriptArchive_) scriptArchive_->Release();
  if (soundArchive_) soundArchive_->Release();
  DetachScreen(app_);
  // Comes after DetachScreen has cleared the pointers to it, and before its window is destroyed.
  display_.reset();
  platform::DestroyFrameWindow(app_.m_hwnd);
  g_hWnd = g_hdcWindow = nullptr;
  g_dataFolder.clear();
  g_quitRequested = 0;
  g_scriptRequest = 0;
  g_input = InputState{};
  AnswerBoxesByDefault();
}

int32_t PlayDriver::FrameTask(ACT* act, int32_t message, intptr_t, intptr_t) {
  if (message == kActRun) reinterpret_cast<PlayDriver*>(act->param)->OnFrame();
  return 0;
}

void PlayDriver::OnFrame() {
  clock.AdvanceMicroseconds(kTickMicros);
  // Raised before the actions run, so the first frame is 1 and an action reads its own frame's
  // number.
  ++frame_;
  const std::vector<int16_t> out = audio_.Pull(kFramesPerTick);
  heard_.insert(heard_.end(), out.begin(), out.end());
  UpdateStreams();
  if (ReachedFrameLimit()) g_quitRequested = 1;
  // In the order they were queued, each condition seeing what the actions before it did. An action
  // may queue further ones, which wait for the next frame.
  const size_t queued = pending_.size();
  for (size_t i = 0; i < queued; ++i) {
    if (pending_[i].done || !pending_[i].due()) continue;
    pending_[i].done = !pending_[i].repeats;
    // Copied because the action may queue more, and the growing vector could move the function
    // while it runs.
    const std::function<void()> action = pending_[i].action;
    action();
  }
  std::erase_if(pending_, [](const Pending& p) { return p.done; });
}

void PlayDriver::At(int32_t frame, std::function<void()> action) {
  // The >= lets a late call still run: At(3) queued when frame_ is 5 fires in frame 6.
  pending_.push_back({[this, frame] { return frame_ >= frame; }, std::move(action)});
}

void PlayDriver::When(std::function<bool()> condition, std::function<void()> action) {
  pending_.push_back({std::move(condition), std::move(action)});
}

void PlayDriver::Whenever(std::function<bool()> condition, std::function<void()> action) {
  pending_.push_back({std::move(condition), std::move(action), true});
}

bool PlayDriver::RunUntil(const std::function<bool()>& condition, int32_t frames) {
  // Tested before each step and once after the last, so a condition that already holds costs no
  // frame.
  for (int32_t i = 0; i < frames; ++i) {
    if (condition()) return true;
    FrameStep();
  }
  return condition();
}

void PlayDriver::MovePointer(int32_t x, int32_t y) { testing_support::MovePointer(app_.m_hwnd, x, y); }

void PlayDriver::Click(int32_t x, int32_t y, Button button) {
  Press(button, x, y);
  // Called at frame_ 10, the press is read by frame 11's poll. Actions run after the poll, so the
  // release sent in frame 11 is read in frame 12, never in the same poll as the press.
  At(frame_ + 1, [this, button, x, y] { Release(button, x, y); });
}

void PlayDriver::Press(Button button, int32_t x, int32_t y) { PressButton(app_.m_hwnd, button, x, y); }

void PlayDriver::Release(Button button, int32_t x, int32_t y) { ReleaseButton(app_.m_hwnd, button, x, y); }

void PlayDriver::PressKey(uint32_t key) { testing_support::PressKey(app_.m_hwnd, key); }

void PlayDriver::ReleaseKey(uint32_t key) { testing_support::ReleaseKey(app_.m_hwnd, key); }

void PlayDriver::TapKey(uint32_t key) {
  PressKey(key);
  At(frame_ + 1, [this, key] { ReleaseKey(key); });
}

void PlayDriver::Request(int32_t request) { g_scriptRequest = request; }

void PlayDriver::AnswerBoxes(int answer) {
  if (answer == 0) return AnswerBoxesByDefault();
  platform::SetMessageBoxPolicy([answer](const platform::MessageBoxRecord&) { return answer; });
}

uint32_t PlayDriver::Pixel(int32_t x, int32_t y) const { return platform::GetWindowPixel(app_.m_hwnd, x, y); }

std::vector<int16_t> PlayDriver::TakeHeard() { return std::exchange(heard_, {}); }

double PlayDriver::Rms(const std::vector<int16_t>& samples) {
  if (samples.empty()) return 0;
  double sum = 0;
  // Summed as double, since squares of 16-bit samples would soon overflow an int. {3, -4} gives 25
  // / 2 = 12.5 and a root of about 3.54.
  for (const int16_t s : samples) sum += static_cast<double>(s) * s;
  return std::sqrt(sum / static_cast<double>(samples.size()));
}

int32_t PlayDriver::Variable(std::u16string_view name, int32_t fallback) {
  return TextScript::GetNumericValue(name, fallback);
}

void PlayDriver::WriteScriptFile(const std::string& name, const std::string& bytes) const {
  script_.Write(name, bytes);
}

void PlayDriver::WriteSoundFile(const std::string& name, const std::string& bytes) const { sound_.Write(name, bytes); }

void PlayDriver::OpenArchives() {
  if (scriptArchive_) scriptArchive_->Release();
  if (soundArchive_) soundArchive_->Release();
  // The member keeps the pointer for the later Release, and the global shares it; a second call
  // replaces both.
  g_scriptArchive = scriptArchive_ = OpenDirArchive(script_.Path());
  g_soundArchive = soundArchive_ = OpenDirArchive(sound_.Path());
}

}  // namespace testing_support
