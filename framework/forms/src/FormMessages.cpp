// The messages a form answers itself, one short handler each; the rest go to
// the window class's default handling.

#include <hostprobe/Forms.h>

#include "FormFont.h"
#include "FormScroller.h"
#include "MessageParams.h"

namespace hostprobe {

namespace {
// A wheel setting of the system's (SPI_GETWHEELSCROLLLINES, or
// SPI_GETWHEELSCROLLCHARS for tilting), or Windows' default, 3, where the
// system does not know it.
UINT WheelSetting(UINT action) {
    UINT value = 3;
    if (!SystemParametersInfoA(action, 0, &value, 0))
        return 3;
    return value;
}
} // namespace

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
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        if (MouseWheel(message, wParam))
            return 0;
        break;
    case WM_DPICHANGED:
        DpiChanged(HighWord(wParam), RectFrom(lParam));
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

// The wheel scrolls the form: turned, vertically, or horizontally with Shift
// held, by the system's lines a notch; tilted, horizontally, by its
// characters a tilt (each a line here). Without a scroll bar that way the
// form leaves it to the default handling.
bool TForm::MouseWheel(UINT message, WPARAM wParam) {
    using namespace MessageParams;
    const int delta = WheelDeltaFrom(wParam);
    if (message == WM_MOUSEHWHEEL)
        return FScroller->Wheel(SB_HORZ, delta, WheelSetting(SPI_GETWHEELSCROLLCHARS));
    // Turned away from the user, the wheel scrolls towards the start.
    return FScroller->Wheel(ShiftHeldIn(wParam) ? SB_HORZ : SB_VERT, -delta,
                            WheelSetting(SPI_GETWHEELSCROLLLINES));
}

// Windows moved the window to a screen of other pixels per inch (the high
// word of WM_DPICHANGED's wParam, the vertical ones) and suggests a rectangle
// there. The form scales by the rules it read its layout by: the font from
// the new pixels per inch, the controls' edges by the new height of "0" over
// the one they were laid out for (FormScaling.h); then it takes the
// rectangle. Its text is drawn anew at the new size, so it stays sharp.
void TForm::DpiChanged(int pixelsPerInch, const RECT& suggested) {
    if (FLoading || pixelsPerInch <= 0)
        return;
    TFormScroller::TBatch batch(*FScroller); // the bars are made once, at the new size
    Rescale(pixelsPerInch, FFont->MeasuredTextHeight());
    SetWindowPos(Handle(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace hostprobe
