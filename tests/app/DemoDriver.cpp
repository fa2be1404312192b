/*
 * Finds a program's windows by listing the top-level ones, keeping those of its process id and
 * matching class and text. Each search starts afresh, and the waiting methods repeat it until it
 * succeeds, the process ends or the limit passes. Texts and clicks go through SendMessageTimeout,
 * so a stuck program costs a bounded wait instead of blocking the caller. ShownDemo builds on
 * this: it starts the program first and then keeps the handle of the form it waited for.
 */
#include "DemoDriver.h"

namespace demo_driver {

namespace {

// The limit of one send; windowTextW makes two, so it can take up to 10000 ms.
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

std::string demoProgramPath() {
    return OwnFolder() + kDemoProgramName;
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
    // One unit more than the length, because WM_GETTEXT counts the terminating NUL in the buffer
    // size but not in its result: for "Go" the length is 2, the buffer 3 and copied 2, and the
    // resize below drops the spare unit.
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, kSendTimeoutMs, &copied))
        copied = 0;
    text.resize(static_cast<size_t>(copied));
    return text;
}

std::string windowText(HWND window) {
    return Utf8Of(windowTextW(window));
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

ProgramFile::ProgramFile(const std::string& relativePath) : path_(OwnFolder() + relativePath) {
    // The built program is used in place, with copy_ left empty; any other name gets a copy.
    if (relativePath != kDemoProgramName)
        copy_.emplace(demoProgramPath(), path_);
}

bool pressButton(HWND button) {
    // The value BM_CLICK returns says nothing; having an answer at all shows that the click was
    // handled within the limit.
    return sendMessage(button, BM_CLICK).has_value();
}

// No handles are inherited: a caller that reads our output through a pipe
// must not wait for the program too.
DemoProcess::DemoProcess(const std::string& programPath, std::optional<WORD> showCommand,
                         const std::string& arguments)
    : process_(programPath, ChildOptions{arguments, showCommand, std::nullopt}) {}

std::vector<HWND> DemoProcess::topLevelWindows() const {
    WindowsOfProcess search{process_.id(), {}};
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
    WaitUntil([&] { return (found = findTopLevel(match)) != nullptr || hasEnded(); }, limit);
    return found;
}

HWND DemoProcess::findMainForm() const {
    return findTopLevel([](HWND window) {
        // #32770 is the system's dialog class: a message box with the same caption must not pass
        // for the form.
        return windowClass(window) != "#32770" && windowText(window) == kMainFormCaption;
    });
}

HWND DemoProcess::waitForVisibleMainForm(milliseconds limit) const {
    HWND form = nullptr;
    WaitUntil(
        [&] {
            form = findMainForm();
            return (form != nullptr && IsWindowVisible(form)) || hasEnded();
        },
        limit);
    // The wait also ends on a timeout or the end of the process, when the form may be hidden or
    // gone, so visibility is tested again.
    return form != nullptr && IsWindowVisible(form) ? form : nullptr;
}

HWND DemoProcess::applicationWindow() const {
    HWND form = findMainForm();
    return form != nullptr ? GetWindow(form, GW_OWNER) : nullptr;
}

ShownDemo::ShownDemo(std::optional<WORD> showCommand, const std::string& arguments)
    : DemoProcess(demoProgramPath(), showCommand, arguments), form_(waitForVisibleMainForm()) {}

std::optional<DWORD> ShownDemo::close() const {
    // Posted, not sent, so that the call returns without waiting for the form to handle the close.
    PostMessageA(form_, WM_CLOSE, 0, 0);
    return waitForExit();
}

} // namespace demo_driver
