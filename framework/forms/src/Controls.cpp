/*
 * Ties a control's stored caption and bounds to a system window that exists only while there is a
 * parent with a window to hold it. The setters store the values first and pass them on if the
 * window exists; CreateHandle applies them when it is made later. Stored positions ignore
 * scrolling, and the parent's scroll position is subtracted whenever the window is placed. WndProc
 * offers key presses to the parent first and reports focus to it.
 */
#include <hostprobe/Controls.h>

#include <hostprobe/TextConversions.h>

namespace hostprobe {

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
    // Destroyed here rather than left to ~TWindowTarget, so that TControl::WndProc still receives
    // the window's last messages; overrides in derived classes are already out of reach.
    DestroyHandle();
    if (FParent)
        FParent->RemoveControl(this);
}

void TControl::SetParent(TControlParent* parent) {
    if (FParent == parent)
        return;
    DestroyHandle();
    if (FParent)
        FParent->RemoveControl(this);
    FParent = parent;
    if (!parent)
        return;
    parent->InsertControl(this);
    // Under a loading parent the window waits for a later CreateHandle() call, when the properties
    // have been read.
    if (!parent->Loading())
        CreateHandle();
}

void TControl::CreateHandle() {
    if (HandleAllocated() || !FParent || !FParent->ParentWindow())
        return;
    // With FLeft 200 and the parent scrolled by 50, the window is placed at 150 while FLeft stays
    // 200.
    const int left = FLeft - FParent->HorzScrollPosition();
    const int top = FTop - FParent->VertScrollPosition();
    const RECT bounds = {left, top, left + FWidth, top + FHeight};
    CreateSystemWindow(WindowClassName(), WindowStyle(), FCaption.c_str(), bounds,
                       FParent->ParentWindow());
    SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(FParent->FontHandle()), FALSE);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = height;
    UpdateWindowBounds();
    if (FParent)
        FParent->ControlBoundsChanged();
}

void TControl::UpdateWindowBounds() {
    if (!HandleAllocated() || !FParent)
        return;
    // Out of sight (its form not shown yet), nothing needs repainting: the
    // whole form paints when it shows.
    const UINT redraw = IsWindowVisible(Handle()) ? 0 : SWP_NOREDRAW;
    SetWindowPos(Handle(), nullptr, FLeft - FParent->HorzScrollPosition(),
                 FTop - FParent->VertScrollPosition(), FWidth, FHeight,
                 SWP_NOZORDER | SWP_NOACTIVATE | redraw);
}

bool TControl::IsShown() const {
    // Tests the control's own style bit, since IsWindowVisible would also be false whenever the
    // form is hidden.
    return HandleAllocated() && (GetWindowLongA(Handle(), GWL_STYLE) & WS_VISIBLE) != 0;
}

void TControl::SetCaption(const Text& caption) {
    FCaption = caption;
    if (HandleAllocated())
        SetWindowTextA(Handle(), FCaption.c_str());
}

bool TControl::SetProperty(const Text& name, const Text& value) {
    // Starts from the current bounds, so setting one of them keeps the other three.
    TBounds bounds = {FLeft, FTop, FWidth, FHeight};
    if (SetBoundsProperty(bounds, name, value))
        SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    else if (name == "Caption")
        SetCaption(value);
    else
        return TComponent::SetProperty(name, value);
    return true;
}

bool TControl::SetEvent(const Text&, TNotifyEvent) {
    return false;
}

void TControl::ParentFontChanged() {
    if (HandleAllocated() && FParent)
        SendMessageA(Handle(), WM_SETFONT, reinterpret_cast<WPARAM>(FParent->FontHandle()), TRUE);
}

void TControl::Notification(WORD) {}

LRESULT TControl::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!FParent)
        return DefaultHandler(message, wParam, lParam);
    switch (message) {
    case WM_KEYDOWN:
        if (FParent->PreviewKey(static_cast<WORD>(wParam)))
            return 0;
        break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        // Windows' default handling passes both up to the parent; Wine's
        // passes the vertical wheel only.
        return SendMessageA(FParent->ParentWindow(), message, wParam, lParam);
    case WM_SETFOCUS: {
        // The default handling goes first, so the control has dealt with the focus itself before
        // the parent hears of it.
        const LRESULT result = DefaultHandler(message, wParam, lParam);
        FParent->ControlFocused(this);
        return result;
    }
    default:
        break;
    }
    return DefaultHandler(message, wParam, lParam);
}

} // namespace hostprobe
