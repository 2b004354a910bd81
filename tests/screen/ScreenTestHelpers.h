/*
 * Opens simple windows on a headless screen and collects the events that a test's simulated input
 * leaves queued.
 */
#pragma once
// Helpers the headless screen's tests share.
#include "platform/screen/HeadlessScreen.h"

#include <vector>

namespace screentest {

// Every event queued so far, without waiting.
inline std::vector<platform::Event> Drain(platform::Screen& screen) {
    std::vector<platform::Event> events;
    platform::Event e;
    // A timeout of 0 makes NextEvent return false once the queue is empty, ending the loop.
    while (screen.NextEvent(e, 0))
        events.push_back(e);
    return events;
}

// Bounds are logical: at factor 2, left 244 and width 427 become device 488 and 854.
inline platform::WindowId
MakeWindow(platform::HeadlessScreen& screen, int left, int top, int w, int h,
           platform::WindowFrame frame = platform::WindowFrame::Sizeable) {
    return screen.CreateWindow({.Caption = "W",
                                .Left = left,
                                .Top = top,
                                .ClientWidth = w,
                                .ClientHeight = h,
                                .Frame = frame});
}

} // namespace screentest
