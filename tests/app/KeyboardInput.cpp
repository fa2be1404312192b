/*
 * Turns a keystroke into one batch of key events for SendInput, which takes no target window: the
 * input goes to whatever is in front, so the window is brought forward and confirmed there first.
 */
#include "KeyboardInput.h"

#include "DemoDriver.h"

#include <vector>

namespace demo_driver {

namespace {

// These keys share scan codes with the numeric keypad, and the extended flag tells the two apart.
bool isExtendedKey(WORD key) {
    switch (key) {
    case VK_INSERT:
    case VK_DELETE:
    case VK_HOME:
    case VK_END:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

INPUT keyInput(WORD key, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags =
        (up ? KEYEVENTF_KEYUP : 0) | (isExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    return input;
}

} // namespace

bool typeKeystroke(HWND window, const Keystroke& keystroke) {
    if (GetForegroundWindow() != window) {
        SetForegroundWindow(window);
        if (!WaitUntil([&] { return GetForegroundWindow() == window; }))
            return false;
    }
    std::vector<INPUT> inputs;
    // Modifiers go down in order and come up in reverse, so none stays held: Alt with F4 gives Alt
    // down, F4 down, F4 up, Alt up.
    for (WORD modifier : keystroke.held)
        inputs.push_back(keyInput(modifier, false));
    inputs.push_back(keyInput(keystroke.key, false));
    inputs.push_back(keyInput(keystroke.key, true));
    for (auto modifier = std::rbegin(keystroke.held); modifier != std::rend(keystroke.held);
         ++modifier)
        inputs.push_back(keyInput(*modifier, true));
    const UINT sent = SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
    // SendInput returns how many events it inserted; fewer than the batch counts as a failure.
    return sent == inputs.size();
}

HWND focusedWindowOf(HWND window) {
    GUITHREADINFO info = {};
    // GetGUIThreadInfo fails unless the size is set beforehand.
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info))
        return nullptr;
    return info.hwndFocus;
}

} // namespace demo_driver
