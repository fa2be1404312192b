// Works a windowed program as a person does, for the package tests:
//
//   window_driver PROGRAM CAPTION BUTTON
//
// starts PROGRAM, waits for its visible top-level window titled CAPTION,
// prints the text of each of its child windows on a line of its own (UTF-8),
// presses the child whose text is BUTTON and waits for the program to end.
// Exits with 0 when the program ended with 0 after the press, 1 otherwise
// (saying why on standard error).
#include "support/ChildProcess.h"
#include "support/Polling.h"
#include "support/WideText.h"

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {
std::wstring WindowTextOf(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

struct TFind {
    DWORD Process;
    std::wstring Caption;
    HWND Found = nullptr;
};

BOOL CALLBACK FindTopLevel(HWND window, LPARAM parameter) {
    auto* find = reinterpret_cast<TFind*>(parameter);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == find->Process && IsWindowVisible(window) &&
        WindowTextOf(window) == find->Caption) {
        find->Found = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK CollectChild(HWND window, LPARAM parameter) {
    reinterpret_cast<std::vector<HWND>*>(parameter)->push_back(window);
    return TRUE;
}

int Fail(const char* why) {
    std::fprintf(stderr, "window_driver: %s\n", why);
    return 1;
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc != 4)
        return Fail("usage: window_driver PROGRAM CAPTION BUTTON");
    ChildProcess program(argv[1]);
    TFind find{program.id(), WideOf(argv[2])};
    if (!WaitUntil([&] {
            EnumWindows(FindTopLevel, reinterpret_cast<LPARAM>(&find));
            return find.Found != nullptr;
        }))
        return Fail("the window never showed");
    std::vector<HWND> children;
    EnumChildWindows(find.Found, CollectChild, reinterpret_cast<LPARAM>(&children));
    HWND button = nullptr;
    for (HWND child : children) {
        const std::wstring text = WindowTextOf(child);
        std::printf("%s\n", Utf8Of(text).c_str());
        if (text == WideOf(argv[3]))
            button = child;
    }
    std::fflush(stdout);
    if (!button)
        return Fail("no such button");
    SendMessageW(button, BM_CLICK, 0, 0);
    const std::optional<DWORD> exitCode = program.waitForExit();
    if (!exitCode)
        return Fail("the program did not end after the press");
    return *exitCode == 0 ? 0 : Fail("the program ended with an exit code other than 0");
}
