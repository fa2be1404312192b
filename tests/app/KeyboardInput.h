// Keys typed at the program's window as a person types them: real keyboard
// input (SendInput) to the window in the foreground.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>

namespace demo_driver {

struct Keystroke {
    const char* name;
    std::initializer_list<WORD> held; // modifiers held down while the key is pressed
    WORD key;
};

// Brings `window` to the foreground, then presses and releases the key with
// the modifiers held. False when the window could not be brought forward or
// the system refused the input.
bool typeKeystroke(HWND window, const Keystroke& keystroke);

// The window that has the keyboard focus in `window`'s thread.
HWND focusedWindowOf(HWND window);

} // namespace demo_driver
