// The messages a form answers itself, one short handler each; the rest go to
// the window class's default handling.

#include <hostprobe/Forms.h>

#include "FormScroller.h"
#include "MessageParams.h"

namespace hostprobe {

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace MessageParams;
    switch (message) {
    case WM_COMMAND:
        if (NotifyControl(WindowFrom(lParam), HighWord(wParam)))
            return 0;
        break;
    case WM_CTLCOLORSTATIC: {
        // Labels are opaque in the form's colour.
        const HDC dc = DeviceContextFrom(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return ResultFrom(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ACTIVATE:
        return Activated(wParam, lParam);
    case WM_SETFOCUS:
        FocusFirstControl();
        return 0;
    case WM_KEYDOWN:
        // The form has the focus itself only when none of its controls can.
        if (PreviewKey(static_cast<WORD>(wParam)))
            return 0;
        break;
    case WM_CLOSE:
        Close();
        return 0;
    case WM_SYSCOMMAND:
        if (SystemCommand(SystemCommandFrom(wParam)))
            return 0;
        break;
    case WM_SIZE:
        FScroller->RequestUpdate();
        break;
    case WM_HSCROLL:
        FScroller->Scroll(SB_HORZ, wParam);
        return 0;
    case WM_VSCROLL:
        FScroller->Scroll(SB_VERT, wParam);
        return 0;
    case WM_QUERYENDSESSION:
    case WM_ENDSESSION:
        if (TFormHost* host = Host())
            return host->SessionEndMessage(message, wParam);
        break;
    default:
        break;
    }
    return DefaultHandler(message, wParam, lParam);
}

// A notification from one of the form's controls (a button's click) goes to
// that control.
bool TForm::NotifyControl(HWND from, WORD code) {
    if (!from)
        return false; // a menu or an accelerator
    for (TControl* control : FControls)
        if (control->Handle() == from) {
            control->Notification(code);
            return true;
        }
    return false;
}

// Activated and not minimised, the form gives the focus to its first control
// that takes it.
LRESULT TForm::Activated(WPARAM wParam, LPARAM lParam) {
    using namespace MessageParams;
    const LRESULT result = DefaultHandler(WM_ACTIVATE, wParam, lParam);
    if (LowWord(wParam) != WA_INACTIVE && !HighWord(wParam))
        FocusFirstControl();
    return result;
}

// Minimising the main form minimises the application instead.
bool TForm::SystemCommand(UINT command) {
    if (command != SC_MINIMIZE || !IsMainForm())
        return false;
    Host()->Minimize();
    return true;
}

} // namespace hostprobe
