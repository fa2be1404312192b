// Lets a shell script work the demonstration program under Wine:
//   demo_driver start-and-go [PROGRAM]
//                              starts HostprobeDemo.exe (the one next to the
//                              driver, or PROGRAM, e.g. an installed copy),
//                              presses "Go", leaves it running and prints the
//                              place of its window, frame included, on the
//                              screen as WIDTHxHEIGHT+LEFT+TOP
//   demo_driver close          closes the running program and returns its exit code
#include "DemoDriver.h"
#include "MainFormView.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

using namespace demo_driver;

namespace {

int startAndPressGo(const std::string& programPath) {
    DemoProcess program(programPath, SW_SHOWNORMAL);
    HWND form = program.waitForVisibleMainForm();
    if (form == nullptr) {
        std::fprintf(stderr, "demo_driver: the main form never became visible\n");
        return 1;
    }
    HWND go = goButton(form);
    if (go == nullptr || !pressButton(go) ||
        !WaitUntil([&] { return !valueTexts(form)[0].empty(); })) {
        std::fprintf(stderr, "demo_driver: pressing \"Go\" filled in no values\n");
        return 1;
    }
    // The whole window, title bar and frame included.
    RECT window = {};
    GetWindowRect(form, &window);
    std::printf("%ldx%ld+%ld+%ld\n", window.right - window.left, window.bottom - window.top,
                window.left, window.top);
    program.detach();
    return 0;
}

int closeRunningProgram() {
    HWND form = FindWindowA(nullptr, kMainFormCaption);
    if (form == nullptr) {
        std::fprintf(stderr, "demo_driver: the program is not running\n");
        return 1;
    }
    DWORD processId = 0;
    GetWindowThreadProcessId(form, &processId);
    UniqueHandle process(
        OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    PostMessageA(form, WM_CLOSE, 0, 0);
    DWORD exitCode = 1;
    if (!process ||
        WaitForSingleObject(process.get(), static_cast<DWORD>(kWaitLimit.count())) !=
            WAIT_OBJECT_0 ||
        !GetExitCodeProcess(process.get(), &exitCode)) {
        std::fprintf(stderr, "demo_driver: the program did not end\n");
        return 1;
    }
    return static_cast<int>(exitCode);
}

} // namespace

int main(int argc, char** argv) {
    try {
        if ((argc == 2 || argc == 3) && std::strcmp(argv[1], "start-and-go") == 0)
            return startAndPressGo(argc == 3 ? argv[2] : demoProgramPath());
        if (argc == 2 && std::strcmp(argv[1], "close") == 0)
            return closeRunningProgram();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "demo_driver: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr, "usage: demo_driver start-and-go [PROGRAM] | close\n");
    return 2;
}
