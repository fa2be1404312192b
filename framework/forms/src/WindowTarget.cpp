#include <hostprobe/WindowTarget.h>

#include "ErrorBoxes.h"
#include "MessageParams.h"
#include "WindowClasses.h"

#include <exception>
#include <new>

namespace hostprobe {

namespace {
// A window of our own class being created: its object, for the messages that
// arrive before WM_NCCREATE (WM_GETMINMAXINFO, for one), and the error its
// WM_NCCREATE raised, which makes the creation fail with that error.
class TCreatingScope;
thread_local TCreatingScope* tCreating = nullptr;

class TCreatingScope {
public:
    explicit TCreatingScope(TWindowTarget* target) : FTarget(target), FPrevious(tCreating) {
        tCreating = this;
    }
    ~TCreatingScope() { tCreating = FPrevious; }
    TCreatingScope(const TCreatingScope&) = delete;
    TCreatingScope& operator=(const TCreatingScope&) = delete;

    TWindowTarget* Target() const { return FTarget; }
    std::exception_ptr Error;

private:
    TWindowTarget* FTarget;
    TCreatingScope* FPrevious;
};

void ShowPlainError(const Exception& error) {
    ShowOneErrorBox(error, [&] {
        MessageBoxA(nullptr, error.Message().c_str(), "Error", MB_OK | MB_ICONSTOP | MB_TASKMODAL);
    });
}

TMessageErrorHandler gMessageErrorHandler = ShowPlainError;
} // namespace

void SetMessageErrorHandler(TMessageErrorHandler handler) {
    gMessageErrorHandler = handler ? handler : ShowPlainError;
}

void ReportCurrentException() noexcept {
    try {
        WithCurrentException([](const Exception& error) { gMessageErrorHandler(error); });
    } catch (...) {
        // Reporting failed as well; nothing more can be done from here.
    }
}

class TWindowProcedures {
public:
    static LRESULT CALLBACK Own(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK Subclassed(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
};

LRESULT CALLBACK TWindowProcedures::Own(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* target = reinterpret_cast<TWindowTarget*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message == WM_NCCREATE) {
        target =
            static_cast<TWindowTarget*>(MessageParams::CreateStructFrom(lParam).lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(target));
    }
    if (!target && tCreating)
        target = tCreating->Target();
    if (!target)
        return DefWindowProcA(window, message, wParam, lParam);
    if (!target->FHandle)
        target->FHandle = window;

    const LRESULT result = target->HandleMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY)
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    return result;
}

// The system's control classes leave GWLP_USERDATA to the program, and
// reading it costs nothing, where a window property is a round trip to the
// window manager for every message.
LRESULT CALLBACK TWindowProcedures::Subclassed(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    auto* target = reinterpret_cast<TWindowTarget*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (!target)
        return DefWindowProcA(window, message, wParam, lParam);

    const LRESULT result = target->HandleMessage(message, wParam, lParam);
    if (message == WM_NCDESTROY)
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
    return result;
}

void RegisterOwnWindowClass(const char* className, HBRUSH background, HICON icon) {
    WNDCLASSEXA existing{};
    existing.cbSize = sizeof existing;
    if (GetClassInfoExA(GetModuleHandleA(nullptr), className, &existing))
        return;
    WNDCLASSEXA windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = TWindowProcedures::Own;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = background;
    windowClass.hIcon = icon;
    // The same icon for the small one: left empty, the system would make a
    // scaled copy of the icon for every class, which costs more than the
    // drawing it saves.
    windowClass.hIconSm = icon;
    windowClass.lpszClassName = className;
    RegisterClassExA(&windowClass);
}

TWindowTarget::~TWindowTarget() {
    DestroyHandle();
}

LRESULT TWindowTarget::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept {
    LRESULT result = 0;
    try {
        result = WndProc(message, wParam, lParam);
    } catch (...) {
        // Failing WM_NCCREATE fails the window's creation: its creator gets
        // the error, and it is reported once, as whatever it meets reports it.
        if (message == WM_NCCREATE && tCreating && tCreating->Target() == this)
            tCreating->Error = std::current_exception();
        else
            ReportCurrentException();
    }
    if (message == WM_NCDESTROY)
        FHandle = nullptr;
    return result;
}

LRESULT TWindowTarget::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return DefaultHandler(message, wParam, lParam);
}

LRESULT TWindowTarget::DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam) {
    if (FSystemProc)
        return CallWindowProcA(FSystemProc, FHandle, message, wParam, lParam);
    return DefWindowProcA(FHandle, message, wParam, lParam);
}

void TWindowTarget::CreateOwnWindow(const char* className, DWORD exStyle, DWORD style,
                                    const char* caption, const RECT& bounds, HWND parent) {
    TCreatingScope creating(this);
    HWND window = CreateWindowExA(exStyle, className, caption, style, bounds.left, bounds.top,
                                  bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                                  nullptr, GetModuleHandleA(nullptr), this);
    if (creating.Error) // WM_NCCREATE failed: the system has destroyed the window
        std::rethrow_exception(creating.Error);
    if (!window)
        Raise(EPlainError(FormatMessage1("Error creating window of class %s", className)));
    FHandle = window;
}

void TWindowTarget::CreateSystemWindow(const char* className, DWORD style, const char* caption,
                                       const RECT& bounds, HWND parent) {
    HWND window = CreateWindowExA(0, className, caption, style, bounds.left, bounds.top,
                                  bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                                  nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window)
        Raise(EPlainError(FormatMessage1("Error creating window of class %s", className)));
    FHandle = window;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    FSystemProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(TWindowProcedures::Subclassed)));
}

void TWindowTarget::DestroyHandle() {
    if (FHandle && IsWindow(FHandle))
        DestroyWindow(FHandle); // WM_NCDESTROY clears FHandle
    FHandle = nullptr;
}

} // namespace hostprobe
