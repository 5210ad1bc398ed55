#pragma once
// Drives a running dialog of the dialog host the way a person would, with synthesised toolkit
// events, from a dialog policy (platform/dialog_host.h). Every action first makes the dialog the
// active window, as the window system does for the window a person works in.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "platform/window_handle.h"

namespace testing_support {

// A mouse click on the middle of a control; a control that takes the focus on a click gets it first.
void ClickItem(platform::WindowHandle dialog, int32_t id);
void ClickListItem(platform::WindowHandle dialog, int32_t id, int32_t index);
void DoubleClickListItem(platform::WindowHandle dialog, int32_t id, int32_t index);
// The up-down's upper or lower arrow.
void ClickUpDownArrow(platform::WindowHandle dialog, int32_t id, bool up);
// The window's close box.
void CloseDialogBox(platform::WindowHandle dialog);

enum class DialogKey { kEnter, kEscape, kTab, kLeft, kUp, kRight, kDown, kPageUp, kPageDown, kHome, kEnd };
// Pressed and released, on the control with the toolkit's focus (the dialog when none).
void PressDialogKey(platform::WindowHandle dialog, DialogKey key);
// Gives a control the focus as the Tab key would.
void TabTo(platform::WindowHandle dialog, int32_t id);
// TabTo, then the key.
void PressKeyOn(platform::WindowHandle dialog, int32_t id, DialogKey key);
// Types the characters into an edit, after a click on it.
void TypeText(platform::WindowHandle dialog, int32_t id, std::u16string_view text);
// Empties an edit with the keys, after a click on it.
void ClearEdit(platform::WindowHandle dialog, int32_t id);
// An input method's finished text (Japanese typed with its conversion), into an edit after a click.
void CommitInput(platform::WindowHandle dialog, int32_t id, std::u16string_view text);
// Picks a line of a drop-down list with the arrow keys.
void ChooseDropDownLine(platform::WindowHandle dialog, int32_t id, int32_t index);

// Drags a trackbar's thumb with the mouse to where the position is drawn; it lands on the
// position nearest that pixel.
void DragTrackbarThumb(platform::WindowHandle dialog, int32_t id, int32_t position);
// A click in the channel just above the thumb (left of it on a horizontal trackbar), or below it.
void ClickTrackbarChannel(platform::WindowHandle dialog, int32_t id, bool beforeThumb);
void TurnTrackbarWheel(platform::WindowHandle dialog, int32_t id, int32_t delta);

// A dialog policy that hands the dialogs opened from now on to the steps in turn, one step each
// (a dialog opened from a step gets the next one); dialogs past the last step get the Esc key.
// It counts the dialogs it was given.
class DialogScript {
 public:
  using Step = std::function<void(platform::WindowHandle dialog)>;
  explicit DialogScript(std::vector<Step> steps);
  ~DialogScript();  // puts the default back: no policy
  DialogScript(const DialogScript&) = delete;
  DialogScript& operator=(const DialogScript&) = delete;

  int32_t Opened() const { return opened_; }

 private:
  std::vector<Step> steps_;
  int32_t opened_ = 0;
};

}  // namespace testing_support
