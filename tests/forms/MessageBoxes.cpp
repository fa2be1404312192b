/*
 * Finds the visible message boxes of this process, reads them and closes them with OK. The
 * watcher's thread repeats this until it is stopped, noting each box's details before closing it,
 * as they are gone afterwards. Its result vectors are filled without a lock, so read them after
 * Stop has joined the thread.
 */
#include "MessageBoxes.h"

#include "FormsTestSupport.h"

#include "support/Polling.h"

namespace {
BOOL CALLBACK CollectBox(HWND window, LPARAM boxes) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof name);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // "#32770" is the system's window class for dialogs, message boxes included.
    if (std::string(name) == "#32770" && process == GetCurrentProcessId() &&
        IsWindowVisible(window)) {
        try {
            reinterpret_cast<std::vector<HWND>*>(boxes)->push_back(window);
        } catch (...) {
            return FALSE; // no memory: the boxes found so far
        }
    }
    return TRUE;
}
} // namespace

std::vector<HWND> VisibleBoxes() {
    std::vector<HWND> boxes;
    EnumWindows(CollectBox, reinterpret_cast<LPARAM>(&boxes));
    return boxes;
}

HWND ReadyBox() {
    for (HWND box : VisibleBoxes()) {
        // 0xFFFF is the control ID a message box gives its text.
        const HWND text = GetDlgItem(box, 0xFFFF);
        if (GetDlgItem(box, IDOK) && text && GetWindowTextLengthA(text) > 0)
            return box;
    }
    return nullptr;
}

std::string BoxText(HWND box) {
    char text[1024] = {};
    GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
    return text;
}

void CloseBox(HWND box) {
    SendMessageA(box, WM_COMMAND, IDOK, 0);
    WaitUntil([&] { return !IsWindow(box); });
}

void TBoxWatcher::Watch() {
    while (!FStop) {
        HWND box = nullptr;
        WaitUntil([&] { return FStop || (box = ReadyBox()) != nullptr; });
        // No box was found: the loop condition decides whether to go on waiting.
        if (!box)
            continue;
        Texts.push_back(BoxText(box));
        Titles.push_back(WindowText(box));
        Owners.push_back(GetWindow(box, GW_OWNER));
        // Must be read while the box is up, since a modal box disables its owner just for that
        // time.
        WatchedWindowEnabled.push_back(IsWindowEnabled(FWatched) != FALSE);
        CloseBox(box);
    }
}
