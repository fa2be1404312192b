// Drives HostprobeDemo.exe from outside, as a person or a screen reader meets
// it: starts the program, finds its windows, reads their texts, sends the
// messages a click, the taskbar or the end of a Windows session would send,
// and waits for the program to end.
//
// Texts and paths here are UTF-8 whatever this program's ANSI code page: the
// driver reads windows as UTF-16, as a screen reader does, and names files
// with the W calls.
#pragma once

#include "support/ChildProcess.h"
#include "support/Polling.h"
#include "support/ProgramFiles.h"
#include "support/UniqueHandle.h"
#include "support/WideText.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace demo_driver {

using std::chrono::milliseconds;

inline constexpr const char* kMainFormCaption = "Hostprobe Component Demo Form";
inline constexpr const char* kDemoProgramName = "HostprobeDemo.exe";

// The demonstration program next to the running one.
std::string demoProgramPath();

// The window's text as a screen reader reads it: UTF-16, and here UTF-8.
std::wstring windowTextW(HWND window);
std::string windowText(HWND window);
std::string windowClass(HWND window);
std::vector<HWND> childWindows(HWND parent);
HWND findChild(HWND parent, const std::string& className, const std::string& text);

// SendMessageTimeout that gives up on a hung or ending receiver.
std::optional<LRESULT> sendMessage(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// A running instance of a program. The destructor terminates it when it is
// still running, so no test leaves a process behind.
class DemoProcess {
public:
    // Starts the program. With a show command, the start-up information
    // carries it (STARTF_USESHOWWINDOW) as a shortcut or the shell would.
    explicit DemoProcess(const std::string& programPath,
                         std::optional<WORD> showCommand = std::nullopt,
                         const std::string& arguments = "");
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;

    DWORD processId() const { return process_.id(); }
    bool hasEnded() const { return process_.hasEnded(); }

    // Every top-level window of the process, hidden ones included.
    std::vector<HWND> topLevelWindows() const;
    HWND findTopLevel(const std::function<bool(HWND)>& match) const;
    HWND waitForTopLevel(const std::function<bool(HWND)>& match,
                         milliseconds limit = kWaitLimit) const;

    // The main form, shown or hidden; nullptr while it does not exist.
    HWND findMainForm() const;
    HWND waitForVisibleMainForm(milliseconds limit = kWaitLimit) const;
    // The hidden window of the application that owns the main form and
    // carries the taskbar button.
    HWND applicationWindow() const;

    // The exit code, or nothing when the process is still running at the end
    // of the wait.
    std::optional<DWORD> waitForExit(milliseconds limit = kWaitLimit) const {
        return process_.waitForExit(limit);
    }

    // Leaves the program running after this object is gone.
    void detach() { process_.detach(); }

private:
    ChildProcess process_;
};

// The demonstration program started, as DemoProcess starts it, and waited for
// until its main form shows: what a test starts on registration values of its
// choosing (support/RegisteredProgram.h).
class ShownDemo : public DemoProcess {
public:
    explicit ShownDemo(std::optional<WORD> showCommand = std::nullopt,
                       const std::string& arguments = "");

    // The visible main form; nullptr when it did not show within the wait.
    HWND form() const { return form_; }
    // Closes the main form, as its close box does, and waits for the exit code.
    std::optional<DWORD> close() const;

private:
    HWND form_;
};

// The demonstration program under a given file name: the built program
// itself, or a copy by that name in the same folder or in folders below it
// ("folder\\name.exe"), removed again with the folders it made when the
// object goes. Destroy the process first.
class ProgramFile {
public:
    explicit ProgramFile(const std::string& relativePath);
    const std::string& path() const { return path_; }

private:
    std::string path_;
    std::optional<FileCopy> copy_;
};

// Presses a button as a click does.
bool pressButton(HWND button);

} // namespace demo_driver
