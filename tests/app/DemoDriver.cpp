#include "DemoDriver.h"

#include "support/WideText.h"

#include <stdexcept>
#include <thread>

namespace demo_driver {

namespace {

constexpr milliseconds kPollInterval{20};
constexpr UINT kSendTimeoutMs = 5000;

struct WindowsOfProcess {
    DWORD processId;
    std::vector<HWND> found;
};

BOOL CALLBACK collectIfOfProcess(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<WindowsOfProcess*>(context);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search->processId)
        search->found.push_back(window);
    return TRUE;
}

} // namespace

UniqueHandle& UniqueHandle::operator=(UniqueHandle&& other) noexcept {
    if (this != &other)
        reset(other.release());
    return *this;
}

HANDLE UniqueHandle::release() {
    HANDLE handle = handle_;
    handle_ = nullptr;
    return handle;
}

void UniqueHandle::reset(HANDLE handle) {
    if (handle_ != nullptr)
        CloseHandle(handle_);
    handle_ = handle;
}

std::wstring utf16(const std::string& text) {
    return WideOf(text, CP_UTF8);
}

std::string utf8(const std::wstring& text) {
    return Utf8Of(text);
}

std::string ownFolder() {
    std::wstring path(32768, L'\0');
    DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    path.resize(length);
    return utf8(path.substr(0, path.find_last_of(L"\\/") + 1));
}

std::string demoProgramPath() {
    return ownFolder() + kDemoProgramName;
}

bool waitUntil(const std::function<bool()>& condition, milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(kPollInterval);
    }
    return true;
}

std::optional<LRESULT> sendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                             &result))
        return std::nullopt;
    return static_cast<LRESULT>(result);
}

// Asks the window itself, as a screen reader does, rather than reading a
// cached caption.
std::wstring windowTextW(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kSendTimeoutMs,
                             &length) ||
        length == 0)
        return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kSendTimeoutMs, &copied))
        copied = 0;
    text.resize(static_cast<size_t>(copied));
    return text;
}

std::string windowText(HWND window) {
    return utf8(windowTextW(window));
}

std::string windowClass(HWND window) {
    char name[256] = {};
    int length = GetClassNameA(window, name, sizeof name);
    return std::string(name, length > 0 ? static_cast<size_t>(length) : 0);
}

std::vector<HWND> childWindows(HWND parent) {
    std::vector<HWND> children;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT))
        children.push_back(child);
    return children;
}

HWND findChild(HWND parent, const std::string& className, const std::string& text) {
    for (HWND child : childWindows(parent))
        if (windowClass(child) == className && windowText(child) == text)
            return child;
    return nullptr;
}

ProgramFile::ProgramFile(const std::string& relativePath) : path_(ownFolder() + relativePath) {
    if (relativePath == kDemoProgramName)
        return;
    for (auto slash = relativePath.find('\\'); slash != std::string::npos;
         slash = relativePath.find('\\', slash + 1)) {
        const std::string folder = ownFolder() + relativePath.substr(0, slash);
        if (CreateDirectoryW(utf16(folder).c_str(), nullptr))
            madeFolders_.push_back(folder);
    }
    if (!CopyFileW(utf16(demoProgramPath()).c_str(), utf16(path_).c_str(), FALSE)) {
        const DWORD error = GetLastError();
        for (auto folder = madeFolders_.rbegin(); folder != madeFolders_.rend(); ++folder)
            RemoveDirectoryW(utf16(*folder).c_str());
        throw std::runtime_error("cannot copy the program to " + path_ + " (error " +
                                 std::to_string(error) + ")");
    }
    copied_ = true;
}

ProgramFile::~ProgramFile() {
    if (copied_)
        DeleteFileW(utf16(path_).c_str());
    for (auto folder = madeFolders_.rbegin(); folder != madeFolders_.rend(); ++folder)
        RemoveDirectoryW(utf16(*folder).c_str());
}

bool pressButton(HWND button) {
    return sendMessage(button, BM_CLICK).has_value();
}

DemoProcess::DemoProcess(const std::string& programPath, std::optional<WORD> showCommand,
                         const std::string& arguments) {
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    if (showCommand) {
        startup.dwFlags = STARTF_USESHOWWINDOW;
        startup.wShowWindow = *showCommand;
    }
    std::wstring commandLine = L"\"" + utf16(programPath) + L"\"";
    if (!arguments.empty())
        commandLine += L" " + utf16(arguments);
    PROCESS_INFORMATION started = {};
    // No handles are inherited: a caller that reads our output through a pipe
    // must not wait for the program too.
    if (!CreateProcessW(utf16(programPath).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                        nullptr, nullptr, &startup, &started))
        throw std::runtime_error("cannot start " + programPath + " (error " +
                                 std::to_string(GetLastError()) + ")");
    UniqueHandle thread(started.hThread);
    process_.reset(started.hProcess);
    processId_ = started.dwProcessId;
}

DemoProcess::~DemoProcess() {
    if (process_ && !hasEnded()) {
        TerminateProcess(process_.get(), 255);
        WaitForSingleObject(process_.get(), static_cast<DWORD>(kWaitLimit.count()));
    }
}

bool DemoProcess::hasEnded() const {
    return WaitForSingleObject(process_.get(), 0) == WAIT_OBJECT_0;
}

std::vector<HWND> DemoProcess::topLevelWindows() const {
    WindowsOfProcess search{processId_, {}};
    EnumWindows(collectIfOfProcess, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND DemoProcess::findTopLevel(const std::function<bool(HWND)>& match) const {
    for (HWND window : topLevelWindows())
        if (match(window))
            return window;
    return nullptr;
}

HWND DemoProcess::waitForTopLevel(const std::function<bool(HWND)>& match,
                                  milliseconds limit) const {
    HWND found = nullptr;
    waitUntil([&] { return (found = findTopLevel(match)) != nullptr || hasEnded(); }, limit);
    return found;
}

HWND DemoProcess::findMainForm() const {
    return findTopLevel([](HWND window) {
        return windowClass(window) != "#32770" && windowText(window) == kMainFormCaption;
    });
}

HWND DemoProcess::waitForVisibleMainForm(milliseconds limit) const {
    HWND form = nullptr;
    waitUntil(
        [&] {
            form = findMainForm();
            return (form != nullptr && IsWindowVisible(form)) || hasEnded();
        },
        limit);
    return form != nullptr && IsWindowVisible(form) ? form : nullptr;
}

HWND DemoProcess::applicationWindow() const {
    HWND form = findMainForm();
    return form != nullptr ? GetWindow(form, GW_OWNER) : nullptr;
}

std::optional<DWORD> DemoProcess::waitForExit(milliseconds limit) const {
    if (WaitForSingleObject(process_.get(), static_cast<DWORD>(limit.count())) != WAIT_OBJECT_0)
        return std::nullopt;
    DWORD exitCode = 0;
    GetExitCodeProcess(process_.get(), &exitCode);
    return exitCode;
}

} // namespace demo_driver
