#include <hostprobe/StdCtrls.h>

#include <hostprobe/TextConversions.h>
#include <hostprobe/system/WideText.h>

namespace hostprobe {

SIZE MeasureLabelText(HDC dc, const Text& text) {
    // Measured as the label's window draws it: as UTF-16. DrawTextA would read
    // the bytes in the font's code page, which need not be the process's (a
    // UTF-8 text then measures as the wider text of its bytes in 1252).
    const WideUnits measured =
        text.empty() ? WideUnits{L' '} : WideFromBytes(text.data(), text.size(), CP_ACP);
    RECT bounds = {0, 0, 0, 0};
    DrawTextW(dc, measured.data(), static_cast<int>(measured.size()), &bounds,
              DT_CALCRECT | DT_EXPANDTABS | DT_LEFT);
    return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

void TLabel::Register() {
    RegisterComponentClass<TLabel>("TLabel");
}

DWORD TLabel::WindowStyle() const {
    // SS_LEFTNOWORDWRAP: left-aligned, tabs expanded, never wrapped; without
    // SS_NOPREFIX, so ampersands are processed.
    return WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP;
}

void TLabel::SetCaption(const Text& caption) {
    if (caption == Caption())
        return;
    TControl::SetCaption(caption);
    AdjustBounds();
    if (HandleAllocated() && IsWindowVisible(Handle())) // a hidden one paints when shown
        InvalidateRect(Handle(), nullptr, TRUE);
}

void TLabel::ParentFontChanged() {
    TControl::ParentFontChanged();
    AdjustBounds();
}

std::optional<Text> TLabel::ContentText() const {
    return Caption();
}

void TLabel::AdjustBounds() {
    if (!Parent() || Parent()->Loading())
        return;
    const SIZE size = MeasureLabelText(Parent()->MeasuringDC(), Caption());
    SetBounds(Left(), Top(), size.cx, size.cy);
}

TButton::TButton(TComponent* owner) : TControl(owner) {
    SetBounds(0, 0, 75, 25);
}

void TButton::Register() {
    RegisterComponentClass<TButton>("TButton");
}

DWORD TButton::WindowStyle() const {
    return WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
}

void TButton::Click() {
    if (OnClick)
        OnClick(this);
}

bool TButton::SetProperty(const Text& name, const Text& value) {
    // A layout's tab order is read as a number and decides nothing: the
    // button is the only control that takes the focus.
    if (name == "TabOrder") {
        static_cast<void>(IntFromText(value));
        return true;
    }
    return TControl::SetProperty(name, value);
}

bool TButton::SetEvent(const Text& name, TNotifyEvent handler) {
    if (name != "OnClick")
        return false;
    OnClick = std::move(handler);
    return true;
}

void TButton::Notification(WORD code) {
    if (code == BN_CLICKED)
        Click();
}

LRESULT TButton::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The button class itself presses on Space; Enter is ours, and only
    // without a modifier key held.
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        const bool modifierHeld =
            GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
        if (!modifierHeld)
            Click();
        return 0;
    }
    if (message == WM_CHAR && (wParam == '\r' || wParam == '\n' || wParam == 27))
        return 0; // no beep for Enter or Escape
    return TControl::WndProc(message, wParam, lParam);
}

} // namespace hostprobe
