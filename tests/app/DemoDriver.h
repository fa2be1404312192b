// Drives HostprobeDemo.exe from outside, as a person or a screen reader meets
// it: starts the program, finds its windows, reads their texts, sends the
// messages a click, the taskbar or the end of a Windows session would send,
// and waits for the program to end.
//
// Texts and paths here are UTF-8 whatever this program's ANSI code page: the
// driver reads windows as UTF-16, as a screen reader does, and names files
// with the W calls.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace demo_driver {

using std::chrono::milliseconds;

// Long enough for a cold start under Wine, short enough that a hung program
// fails its test instead of stalling the run.
inline constexpr milliseconds kWaitLimit{15000};

inline constexpr const char* kMainFormCaption = "Hostprobe Component Demo Form";
inline constexpr const char* kDemoProgramName = "HostprobeDemo.exe";

// Owns a kernel handle and closes it once.
class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept;

    HANDLE get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }
    HANDLE release();
    void reset(HANDLE handle = nullptr);

private:
    HANDLE handle_ = nullptr;
};

// The folder of the running program, with a trailing backslash.
std::string ownFolder();

// The demonstration program next to the running one.
std::string demoProgramPath();

// UTF-8 and UTF-16, converted by the driver itself.
std::wstring utf16(const std::string& utf8);
std::string utf8(const std::wstring& utf16);

// Polls the condition every few milliseconds until it holds or the time is up.
bool waitUntil(const std::function<bool()>& condition, milliseconds limit = kWaitLimit);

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
    ~DemoProcess();
    DemoProcess(const DemoProcess&) = delete;
    DemoProcess& operator=(const DemoProcess&) = delete;

    DWORD processId() const { return processId_; }
    bool hasEnded() const;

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
    std::optional<DWORD> waitForExit(milliseconds limit = kWaitLimit) const;

    // Leaves the program running after this object is gone.
    void detach() { process_.reset(); }

private:
    UniqueHandle process_;
    DWORD processId_ = 0;
};

// The demonstration program under a given file name: the built program
// itself, or a copy by that name in the same folder or in folders below it
// ("folder\\name.exe"), removed again with the folders it made when the
// object goes. Destroy the process first.
class ProgramFile {
public:
    explicit ProgramFile(const std::string& relativePath);
    ~ProgramFile();
    ProgramFile(const ProgramFile&) = delete;
    ProgramFile& operator=(const ProgramFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool copied_ = false;
    std::vector<std::string> madeFolders_; // outermost first
};

// Presses a button as a click does.
bool pressButton(HWND button);

} // namespace demo_driver
