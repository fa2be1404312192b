#include <hostprobe/Forms.h>

#include <hostprobe/TextConversions.h>

#include "Clipboard.h"
#include "FormFont.h"
#include "FormScaling.h"
#include "FormScroller.h"
#include "FormText.h"
#include "WindowClasses.h"

#include <algorithm>

namespace hostprobe {

namespace {
bool KeyHeld(int key) {
    // The high bit of the state means the key is down, which makes the signed result negative; the
    // toggle bit does not affect the sign.
    return GetKeyState(key) < 0;
}

// Ctrl+C or Ctrl+Insert, with neither Shift nor Alt (Ctrl+Alt is AltGr on
// many keyboards, where it types a character).
bool IsCopyKeystroke(WORD key) {
    return (key == 'C' || key == VK_INSERT) && KeyHeld(VK_CONTROL) && !KeyHeld(VK_SHIFT) &&
           !KeyHeld(VK_MENU);
}
} // namespace

TForm::TForm(TComponent* owner)
    : TComponent(owner), FFont(std::make_unique<TFormFont>()),
      FScroller(std::make_unique<TFormScroller>(*this, FControls)),
      FScaling(std::make_unique<TControlScaling>()) {}

TForm::~TForm() {
    if (IsMainForm())
        Host()->MainFormDestroyed();
    // The controls go first, while their form is still whole.
    DestroyComponents();
    DestroyHandle();
}

bool TForm::IsMainForm() const {
    return Host() && Host()->MainForm() == this;
}

HFONT TForm::FontHandle() {
    return FFont->Handle();
}

HDC TForm::MeasuringDC() {
    return FFont->MeasuringDC();
}

void TForm::RecreateFont() {
    const TFontHandle previous = FFont->Remake();
    for (TControl* control : FControls)
        control->ParentFontChanged();
    // `previous` is released here, after no control uses it.
}

int TForm::HorzScrollPosition() const {
    return FScroller->X();
}

int TForm::VertScrollPosition() const {
    return FScroller->Y();
}

void TForm::SetCaption(const Text& caption) {
    FCaption = caption;
    if (HandleAllocated() && !FLoading)
        SetWindowTextA(Handle(), FCaption.c_str());
}

void TForm::SetBounds(int left, int top, int width, int height) {
    // Kept as edges, not as a size: left 10 and width 200 store right 210.
    FBounds = {left, top, left + width, top + height};
    if (HandleAllocated() && !FLoading)
        MoveWindow(Handle(), left, top, width, height, TRUE);
}

void TForm::DoShow() {
    if (OnShow)
        OnShow(this);
}

void TForm::SetVisible(bool visible) {
    if (visible == FVisible)
        return;
    FVisible = visible;
    if (!HandleAllocated())
        return;
    if (!visible) {
        ShowWindow(Handle(), SW_HIDE);
        return;
    }
    {
        TFormScroller::TBatch batch(*FScroller); // what OnShow changes is laid out once
        try {
            DoShow();
        } catch (...) {
            ReportCurrentException(); // the window is shown all the same
        }
    }
    int command = SW_SHOWNORMAL;
    if (FWindowState == TWindowState::Maximized)
        command = SW_SHOWMAXIMIZED;
    else if (FWindowState == TWindowState::Minimized)
        command = SW_SHOWMINIMIZED;
    ShowWindow(Handle(), command);
    if (TFormHost* host = Host())
        host->FormShown(this);
}

// A form that is already visible is still brought to the front, though SetVisible then returns at
// once. A minimized one is left where it is.
void TForm::Show() {
    SetVisible(true);
    if (HandleAllocated() && FWindowState != TWindowState::Minimized)
        SetForegroundWindow(Handle());
}

void TForm::Close() {
    if (IsMainForm())
        Host()->Terminate();
    else
        Hide();
}

void TForm::CopyToClipboard() {
    SetClipboardText(Handle(), FormTextRows(FControls));
}

bool TForm::PreviewKey(WORD key) {
    if (!IsCopyKeystroke(key))
        return false;
    CopyToClipboard();
    return true;
}

void TForm::SetWindowState(TWindowState state) {
    FWindowState = state;
    if (!FVisible || !HandleAllocated())
        return;
    switch (state) {
    case TWindowState::Normal:
        ShowWindow(Handle(), SW_SHOWNORMAL);
        break;
    case TWindowState::Minimized:
        // Passes the activation to the next window, whereas SW_SHOWMINIMIZED, used when the form
        // is first shown, activates this one.
        ShowWindow(Handle(), SW_MINIMIZE);
        break;
    case TWindowState::Maximized:
        ShowWindow(Handle(), SW_SHOWMAXIMIZED);
        break;
    }
}

bool TForm::SetProperty(const Text& name, const Text& value) {
    // Edges become a size for the property and go back through SetBounds: with left 10 and right
    // 210 the width is 200, and a new width of 300 stores right 310. The first branch that knows
    // the name takes it; the base class gets the rest.
    TBounds bounds = {FBounds.left, FBounds.top, FBounds.right - FBounds.left,
                      FBounds.bottom - FBounds.top};
    if (SetBoundsProperty(bounds, name, value)) {
        SetBounds(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
    } else if (name == "Caption") {
        SetCaption(value);
    } else if (FFont->SetProperty(name, value)) {
        if (!FLoading)
            RecreateFont(); // a layout's font is made once, when it has been read
    } else if (name == "PixelsPerInch") {
        FDesignPixelsPerInch = IntFromText(value);
    } else if (name == "TextHeight") {
        FDesignTextHeight = IntFromText(value);
    } else {
        return TComponent::SetProperty(name, value);
    }
    return true;
}

bool TForm::SetEvent(const Text& name, TNotifyEvent handler) {
    if (name != "OnShow")
        return false;
    OnShow = std::move(handler);
    return true;
}

void TForm::InsertControl(TControl* control) {
    FControls.push_back(control);
}

void TForm::RemoveControl(TControl* control) {
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
    FScaling->Forget(control);
}

void TForm::ControlBoundsChanged() {
    FScroller->RequestUpdate();
}

// A control that takes the focus (by Tab, a click, the window activated
// again) is scrolled into view.
void TForm::ControlFocused(TControl* control) {
    FScroller->ScrollIntoView({control->Left(), control->Top(), control->Left() + control->Width(),
                               control->Top() + control->Height()});
}

// Tries the controls in the order they were inserted, and leaves the focus alone when none
// qualifies.
void TForm::FocusFirstControl() {
    // On screen, which takes the form itself being visible too.
    for (TControl* control : FControls)
        if (control->CanFocus() && control->HandleAllocated() &&
            IsWindowVisible(control->Handle())) {
            SetFocus(control->Handle());
            return;
        }
}

} // namespace hostprobe
