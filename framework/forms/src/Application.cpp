#include <hostprobe/Application.h>

#include <hostprobe/RunTime.h>
#include <hostprobe/TextConversions.h>

#include "ApplicationTitle.h"
#include "ErrorBoxes.h"
#include "ErrorTexts.h"
#include "FormHost.h"
#include "GdiHandles.h"
#include "MessageParams.h"
#include "WindowClasses.h"

#include <vector>

namespace hostprobe {

TModuleObject<TApplication> Application("Application");
TModuleObject<TScreen> Screen("Screen");
void (*TApplication::InitProc)() = nullptr;

namespace {
const char* const kApplicationWindowClass = "TApplication";

// The handler is installed inside the constructor, before Reset has stored the object, so
// Application can still be null here; going through operator-> would then end the program.
void HandleMessageError(const Exception& error) {
    if (Application)
        Application->HandleException(error);
}

// While an error box is up, the program's other windows take no input.
class TDisabledTaskWindows {
public:
    explicit TDisabledTaskWindows(HWND except) : FExcept(except) {
        EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(this));
        // Disabling waits until the enumeration is over, and only windows that were enabled are in
        // the list. A window that was already disabled therefore stays so after the destructor has
        // run.
        for (HWND window : FDisabled)
            EnableWindow(window, FALSE);
    }
    ~TDisabledTaskWindows() {
        for (HWND window : FDisabled)
            EnableWindow(window, TRUE);
    }
    TDisabledTaskWindows(const TDisabledTaskWindows&) = delete;
    TDisabledTaskWindows& operator=(const TDisabledTaskWindows&) = delete;

private:
    static BOOL CALLBACK Collect(HWND window, LPARAM self) {
        auto* disabled = reinterpret_cast<TDisabledTaskWindows*>(self);
        try {
            if (window != disabled->FExcept && IsWindowVisible(window) && IsWindowEnabled(window))
                disabled->FDisabled.push_back(window);
        } catch (...) {
            return FALSE; // out of memory: disable what was collected so far
        }
        return TRUE;
    }

    HWND FExcept;
    std::vector<HWND> FDisabled;
};
} // namespace

TScreen::TScreen() {
    TScreenDC dc;
    FPixelsPerInch = GetDeviceCaps(dc.Get(), LOGPIXELSY);
}

TApplication::TApplication(TComponent* owner) : TComponent(owner) {
    FTitle = TitleFromFileName(ModuleFileName(nullptr));
    FIcon = LoadIconA(GetModuleHandleA(nullptr), "MAINICON");

    RegisterOwnWindowClass(kApplicationWindowClass, nullptr, FIcon);
    // An empty rectangle at the centre of the screen, (960, 540) on one of 1920 by 1080. The
    // window is created without WS_VISIBLE; FormShown or Minimize shows it later.
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    const RECT bounds = {x, y, x, y};
    CreateOwnWindow(kApplicationWindowClass, 0,
                    WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                    FTitle.c_str(), bounds, nullptr); // its class carries the icon
    // Both registrations come last: if an earlier step throws, the destructor does not run, and
    // neither of them may be left pointing at an object that was never finished.
    SetMessageErrorHandler(HandleMessageError);
    SetFormHost(this);
}

TApplication::~TApplication() {
    // The order matters: errors stop being routed here first, the forms go while their host and
    // the application window still exist, and the window goes last.
    SetMessageErrorHandler(nullptr);
    DestroyForms();
    SetFormHost(nullptr);
    DestroyHandle();
}

void TApplication::Initialize() {
    if (InitProc)
        InitProc();
}

// Can run twice, from Run's exit procedure and from the destructor; clearing FMainForm keeps the
// second call away from a destroyed form. The main form is hidden first so that its controls are
// not seen disappearing one by one.
void TApplication::DestroyForms() noexcept {
    if (FMainForm && FMainForm->HandleAllocated())
        ShowWindow(FMainForm->Handle(), SW_HIDE);
    DestroyComponents();
    FMainForm = nullptr;
}

// Needs a main form. wShowWindow means something only when STARTF_USESHOWWINDOW is set; values
// other than the two tested leave the form's own window state as it is.
void TApplication::ApplyStartupShowCommand() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    GetStartupInfoA(&startup);
    if (!(startup.dwFlags & STARTF_USESHOWWINDOW))
        return;
    if (startup.wShowWindow == SW_SHOWMAXIMIZED)
        FMainForm->SetWindowState(TWindowState::Maximized);
    else if (startup.wShowWindow == SW_SHOWMINNOACTIVE)
        FMainForm->SetWindowState(TWindowState::Minimized);
}

void TApplication::Run() {
    AddExitProc([this] { DestroyForms(); });
    if (FMainForm) {
        ApplyStartupShowCommand();
        if (FMainForm->WindowState() == TWindowState::Minimized)
            Minimize();
        else
            FMainForm->Show();
    }
    MSG message;
    for (;;) {
        const BOOL got = GetMessageA(&message, nullptr, 0, 0);
        // GetMessage returns -1 on failure, which a plain truth test would take for a message,
        // dispatching a structure that was not filled in.
        if (got == 0 || got == -1)
            break; // the quit message, or no queue left to read
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

void TApplication::Terminate() {
    // Only posts the quit message: the caller runs on, and Run leaves its loop when it reads that
    // message.
    PostQuitMessage(0);
}

void TApplication::Minimize() {
    if (FMinimized)
        return;
    FMinimized = true;
    if (FMainForm && FMainForm->HandleAllocated())
        ShowWindow(FMainForm->Handle(), SW_HIDE);
    ShowWindow(Handle(), SW_SHOWMINNOACTIVE);
}

void TApplication::RestoreMainForm() {
    // Cleared before anything is shown, so that a WM_SIZE arriving meanwhile does not start a
    // second restore.
    FMinimized = false;
    if (!FMainForm)
        return;
    // After a start with SW_SHOWMINNOACTIVE the state is Minimized and Run has not called Show().
    // The first restore sets it to Normal here, then shows the form below.
    if (FMainForm->WindowState() == TWindowState::Minimized)
        FMainForm->SetWindowState(TWindowState::Normal);
    if (!FMainForm->Visible()) {
        FMainForm->Show(); // the first showing: OnShow runs now
        return;
    }
    ShowWindow(FMainForm->Handle(), FMainForm->WindowState() == TWindowState::Maximized
                                        ? SW_SHOWMAXIMIZED
                                        : SW_SHOWNORMAL);
    SetForegroundWindow(FMainForm->Handle());
}

void TApplication::FormShown(TForm* form) {
    // The taskbar button appears with the main form.
    if (form == FMainForm && !IsWindowVisible(Handle()))
        ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

void TApplication::HandleException(const Exception& error) noexcept {
    // EAbort ends an operation silently, without a box.
    if (dynamic_cast<const EAbort*>(&error))
        return;
    try {
        ShowException(error);
    } catch (...) {
        // No memory left for the box; the loop goes on regardless.
    }
}

void TApplication::ShowException(const Exception& error) {
    ShowOneErrorBox(error, [&] {
        const Text text = ApplicationErrorText(error.Message());
        // Made after the text, so a failure there disables nothing. The application window is left
        // out because it owns the box, and MessageBox disables and re-enables the owner itself.
        TDisabledTaskWindows disabled(Handle());
        MessageBoxA(Handle(), text.c_str(), FTitle.c_str(), MB_OK | MB_ICONSTOP);
    });
}

LRESULT TApplication::SessionEndMessage(UINT message, WPARAM wParam) {
    if (message == WM_QUERYENDSESSION)
        return TRUE; // no close query: the program always agrees
    // A zero wParam means that the session goes on after all. Otherwise the process ends inside
    // the handler, since Windows may terminate it at any time once this message has been answered.
    if (message == WM_ENDSESSION && wParam)
        EndProcess(0);
    return 0;
}

LRESULT TApplication::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace MessageParams;
    switch (message) {
    case WM_SYSCOMMAND:
        switch (SystemCommandFrom(wParam)) {
        case SC_MINIMIZE:
            Minimize();
            return 0;
        case SC_RESTORE:
            if (FMinimized) {
                // ShowWindow normally sends WM_SIZE before it returns, and that case below already
                // restores the main form and clears FMinimized. The second test covers the call
                // that brought no such message, so the restore happens once.
                ShowWindow(Handle(), SW_RESTORE);
                if (FMinimized)
                    RestoreMainForm();
                return 0;
            }
            break;
        default:
            break;
        }
        break;
    case WM_SIZE:
        // Also catches a restore that did not come through SC_RESTORE. The WM_SIZE caused by
        // Minimize itself carries SIZE_MINIMIZED and is let through.
        if (FMinimized && wParam != SIZE_MINIMIZED)
            RestoreMainForm();
        break;
    case WM_CLOSE:
        // Close on the taskbar button closes the main form.
        if (FMainForm)
            FMainForm->Close();
        // Not passed on, because the default handling would destroy the application window even if
        // the form refuses to close.
        return 0;
    case WM_SETFOCUS:
        // The application window has nothing to type into, so the focus moves on to the main form,
        // except while that is disabled, as it is under an error box.
        if (FMainForm && FMainForm->Visible() && IsWindowEnabled(FMainForm->Handle())) {
            SetFocus(FMainForm->Handle());
            return 0;
        }
        break;
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
        return SessionEndMessage(message, wParam);
    default:
        break;
    }
    return DefaultHandler(message, wParam, lParam);
}

} // namespace hostprobe
