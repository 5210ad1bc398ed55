#pragma once
// One step of the game's frame: every place that waits runs it once per iteration. It empties the
// window's message queue, turns a pending request into a ScriptException, polls the input, runs
// the task levels around the root view's update and draw, adjusts the automatic frame skip and,
// when pacing is on, sleeps what is left of the 1/60 s.
#include <cstdint>

// 1 back to the title, 2 load the requested slot, 3 step back; thrown by the next frame step.
extern int32_t g_scriptRequest;
// Set by a confirmed close: every later frame step leaves with the quiet error "Quit".
extern int32_t g_quitRequested;
// Follows the application's activation; while 0 the pump waits for the window system.
extern int32_t g_appActive;

// Throws the error object of type 1 "Quit" (a confirmed close, F12) or ScriptException 0 to 2.
void FrameStep();
inline void WaitFrame() { FrameStep(); }
// Runs every waiting window message through its window's procedure; while the application is
// inactive, waits for the window system until it is active again.
void PumpMessages();

// The program paces its frames to 60 a second; tests leave it off and run on a virtual clock.
void EnableFramePacing(bool on);
