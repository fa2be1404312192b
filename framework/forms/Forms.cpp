/*
 * Runs a top-level window from its layout resource to its messages. ReadFromResource creates the
 * hidden window, reads the properties, scales, places the window and only then creates the control
 * windows. Setters store their values at once but leave the window alone while FReading is set.
 * Scroll-bar work requested during reading or within a layout batch is only marked in
 * FScrollBarsStale and done when the outermost batch ends. WndProc routes focus, scrolling,
 * closing and control notifications, and turns to the form host, where there is one, for what
 * concerns the whole program.
 */
#include "Forms.h"

#include "Clipboard.h"
#include "FormReader.h"
#include "FormText.h"
#include "TextConversions.h"

#include <algorithm>
#include <cctype>

namespace {
// Null until SetFormHost is called, and not owned here.
TFormHost* gFormHost = nullptr;

// False when there is no host, so code behind this test may use gFormHost without a null check.
bool IsMainForm(const TForm* form) {
    return gFormHost && gFormHost->MainForm() == form;
}

bool KeyHeld(int key) {
    // GetKeyState reports a key that is down in the top bit of a SHORT, which makes the value
    // negative.
    return GetKeyState(key) < 0;
}

// Ctrl+C or Ctrl+Insert, with neither Shift nor Alt (Ctrl+Alt is AltGr on
// many keyboards, where it types a character).
bool IsCopyKeystroke(WORD key) {
    return (key == 'C' || key == VK_INSERT) && KeyHeld(VK_CONTROL) && !KeyHeld(VK_SHIFT) &&
           !KeyHeld(VK_MENU);
}

int MulDivRounded(int value, int numerator, int denominator) {
    // MulDiv rounds to the nearest integer and returns -1 for a zero denominator, so the callers
    // first make sure that theirs is above zero.
    return MulDiv(value, numerator, denominator);
}
} // namespace

TFormHost* FormHost() {
    return gFormHost;
}

void SetFormHost(TFormHost* host) {
    gFormHost = host;
}

int MeasureTextHeight(HFONT font, const Text& text) {
    TScreenDC dc;
    TSelectedObject selected(dc.Get(), font);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cy;
}

Text LoadFormResource(const Text& name) {
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC resource = FindResourceA(module, name.c_str(), MAKEINTRESOURCEA(10)); // RT_RCDATA
    HGLOBAL loaded = resource ? LoadResource(module, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        Raise(EResNotFound(FormatMessage1("Resource %s not found", name)));
    // The length comes from the resource's size, as the data need not end in a null. The locked
    // memory belongs to the module and is not freed.
    return Text(static_cast<const char*>(data), SizeofResource(module, resource));
}

// Holds back the form's scroll-bar updates while many controls change at
// once (reading the layout, OnShow) and makes the one update they need at its
// end.
class TForm::TLayoutBatch {
public:
    explicit TLayoutBatch(TForm& form) : FForm(form) { ++FForm.FLayoutBatches; }
    ~TLayoutBatch() {
        // Batches may nest: only the last one to end updates the bars, and only if something asked
        // for it.
        if (--FForm.FLayoutBatches == 0 && FForm.FScrollBarsStale)
            FForm.UpdateScrollBars();
    }
    TLayoutBatch(const TLayoutBatch&) = delete;
    TLayoutBatch& operator=(const TLayoutBatch&) = delete;

private:
    TForm& FForm;
};

TForm::TForm(TComponent* owner) : TComponent(owner) {}

TForm::~TForm() {
    if (IsMainForm(this))
        gFormHost->MainFormDestroyed();
    // The controls go first, while their form is still whole.
    DestroyComponents();
    DestroyHandle();
}

Text TForm::FormResourceText() const {
    // The resource is named after the class in upper case: TForm1 is looked up as TFORM1.
    Text name = ClassName();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return LoadFormResource(name);
}

void TForm::CreateFormWindow() {
    if (HandleAllocated())
        return;
    HICON icon = gFormHost ? gFormHost->Icon() : nullptr;
    // A window class takes a system colour as its index plus one, so that index 0 is not mistaken
    // for "no brush".
    RegisterOwnWindowClass(ClassName(), reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1), icon);
    // The class carries the icon: setting it on the window as well would make
    // the window manager convert it once more.
    CreateOwnWindow(ClassName(), 0, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, FCaption.c_str(),
                    FBounds, gFormHost ? gFormHost->OwnerWindow() : nullptr);
}

// The window is created first, hidden and not yet placed, so that a failed
// read destroys it with the form. While the layout is read, the form and its
// controls only take their properties; then the form makes its font, scales
// and sizes the controls, places its window and creates each control's window
// once, in its final place and font. Nothing is drawn before the form shows.
void TForm::ReadFromResource() {
    CreateFormWindow();
    TLayoutBatch batch(*this);
    FReading = true;
    try {
        ReadFormText(*this, FormResourceText());
    } catch (...) {
        // Cleared on failure too, or later changes of caption and bounds would never reach the
        // window.
        FReading = false;
        throw;
    }
    FReading = false;
    ScaleAfterReading();
    PlaceWindow();
    for (TControl* control : FControls)
        control->CreateHandle();
    // The control windows exist only now, and UpdateScrollBars passes over controls without one.
    // Marking the bars as stale makes the end of `batch` measure them all once.
    FScrollBarsStale = true;
}

HFONT TForm::FontHandle() const {
    // Made on first use, so a caller gets a font even before a layout has been read.
    if (!FFont.Get())
        MakeFont();
    return FFont.Get();
}

HDC TForm::MeasuringDC() const {
    return FMeasuringDC.Select(FontHandle());
}

// Makes the font from the Font properties and returns the previous one, for
// the caller to release once no control uses it.
TFontHandle TForm::MakeFont() const {
    FMeasuringDC.Reset(); // it may hold the previous font
    TFontHandle font(CreateFontA(FFontHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 static_cast<BYTE>(FFontCharset), OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                 FFontName.c_str()));
    // After the swap `font` owns the previous font, which therefore lives as long as the caller
    // keeps the result.
    std::swap(FFont, font);
    return font;
}

void TForm::RecreateFont() {
    const TFontHandle previous = MakeFont();
    for (TControl* control : FControls)
        control->ParentFontChanged();
    // `previous` is released here, after no control uses it.
}

// The font is scaled by screen resolution, then the controls by the height of "0" in that font.
// Designed at 96 dots per inch and shown at 120, a font height of -11 becomes -13.75, rounded to
// -14.
void TForm::ScaleAfterReading() {
    int pixelsPerInch = FDesignPixelsPerInch;
    {
        TScreenDC dc;
        pixelsPerInch = GetDeviceCaps(dc.Get(), LOGPIXELSY);
    }
    if (pixelsPerInch != FDesignPixelsPerInch && FDesignPixelsPerInch > 0)
        FFontHeight = MulDivRounded(FFontHeight, pixelsPerInch, FDesignPixelsPerInch);
    MakeFont(); // the controls have no windows yet: none uses the previous one

    if (FDesignTextHeight > 0) {
        SIZE zero = {0, 0};
        GetTextExtentPoint32A(MeasuringDC(), "0", 1, &zero);
        const int measured = zero.cy;
        if (measured != FDesignTextHeight) {
            for (TControl* control : FControls) {
                const int left = MulDivRounded(control->Left(), measured, FDesignTextHeight);
                const int top = MulDivRounded(control->Top(), measured, FDesignTextHeight);
                // The right and bottom edges are scaled, not the sizes, so controls that touch
                // still touch after rounding. With heights 13 and 16, a control at 8 with width 75
                // ends at 83, which becomes 102; a neighbour starting at 83 also lands on 102.
                const int right =
                    MulDivRounded(control->Left() + control->Width(), measured, FDesignTextHeight);
                const int bottom =
                    MulDivRounded(control->Top() + control->Height(), measured, FDesignTextHeight);
                control->SetBounds(left, top, right - left, bottom - top);
            }
        }
    }
    // Labels size themselves to their text in the final font.
    for (TControl* control : FControls)
        control->ParentFontChanged();
}

// Applies in one go the bounds and caption that the setters only stored during reading.
void TForm::PlaceWindow() {
    if (!HandleAllocated())
        return;
    SetWindowPos(Handle(), nullptr, FBounds.left, FBounds.top, FBounds.right - FBounds.left,
                 FBounds.bottom - FBounds.top, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    SetWindowTextA(Handle(), FCaption.c_str());
}

void TForm::SetCaption(const Text& caption) {
    FCaption = caption;
    if (HandleAllocated() && !FReading)
        SetWindowTextA(Handle(), FCaption.c_str());
}

void TForm::SetBounds(int left, int top, int width, int height) {
    // Kept as edges, not as a size: left 10 and width 100 give right 110.
    FBounds = {left, top, left + width, top + height};
    if (HandleAllocated() && !FReading)
        MoveWindow(Handle(), left, top, width, height, TRUE);
}

void TForm::DoShow() {
    if (OnShow)
        OnShow(this);
}

void TForm::SetVisible(bool visible) {
    if (visible == FVisible)
        return;
    // Set before OnShow runs, so a handler that calls Show does not start the showing again.
    FVisible = visible;
    if (!HandleAllocated())
        return;
    if (!visible) {
        ShowWindow(Handle(), SW_HIDE);
        return;
    }
    {
        TLayoutBatch batch(*this); // what OnShow changes is laid out once
        try {
            DoShow();
        } catch (...) {
            ReportCurrentException(); // the window is shown all the same
        }
    }
    // Chosen after OnShow, so that a window state set by the handler takes effect.
    int command = SW_SHOWNORMAL;
    if (FWindowState == TWindowState::Maximized)
        command = SW_SHOWMAXIMIZED;
    else if (FWindowState == TWindowState::Minimized)
        command = SW_SHOWMINIMIZED;
    ShowWindow(Handle(), command);
    if (gFormHost)
        gFormHost->FormShown(this);
}

// A form that is already visible is still brought to the front, though OnShow does not run again.
void TForm::Show() {
    SetVisible(true);
    if (HandleAllocated() && FWindowState != TWindowState::Minimized)
        SetForegroundWindow(Handle());
}

// Closing the main form ends the program through the host; any other form is only hidden and can
// be shown again.
void TForm::Close() {
    if (IsMainForm(this))
        gFormHost->Terminate();
    else
        Hide();
}

void TForm::CopyToClipboard() {
    SetClipboardText(Handle(), WideFromText(FormTextRows(FControls)));
}

// True means the key has been used up and the caller should not pass it on.
bool TForm::PreviewKey(WORD key) {
    if (!IsCopyKeystroke(key))
        return false;
    CopyToClipboard();
    return true;
}

void TForm::SetWindowState(TWindowState state) {
    // For a hidden form the state is only remembered; SetVisible turns it into a show command
    // later.
    FWindowState = state;
    if (!FVisible || !HandleAllocated())
        return;
    switch (state) {
    case TWindowState::Normal:
        ShowWindow(Handle(), SW_SHOWNORMAL);
        break;
    case TWindowState::Minimized:
        ShowWindow(Handle(), SW_MINIMIZE);
        break;
    case TWindowState::Maximized:
        ShowWindow(Handle(), SW_SHOWMAXIMIZED);
        break;
    }
}

// An unknown name ends in the base class, whose result tells the reader whether the property
// exists. Each of the four bounds passes the other three on unchanged, so they may come in any
// order.
bool TForm::SetProperty(const Text& name, const Text& value) {
    const auto width = FBounds.right - FBounds.left;
    const auto height = FBounds.bottom - FBounds.top;
    if (name == "Left")
        SetBounds(StrToInt(value), FBounds.top, width, height);
    else if (name == "Top")
        SetBounds(FBounds.left, StrToInt(value), width, height);
    else if (name == "Width")
        SetBounds(FBounds.left, FBounds.top, StrToInt(value), height);
    else if (name == "Height")
        SetBounds(FBounds.left, FBounds.top, width, StrToInt(value));
    else if (name == "Caption")
        SetCaption(value);
    else if (name == "Font.Name")
        FFontName = value;
    else if (name == "Font.Height")
        FFontHeight = StrToInt(value);
    else if (name == "Font.Charset") {
        if (value == "DEFAULT_CHARSET")
            FFontCharset = DEFAULT_CHARSET;
        else if (value == "ANSI_CHARSET")
            FFontCharset = ANSI_CHARSET;
        else
            FFontCharset = StrToInt(value);
    } else if (name == "Font.Color") {
        // Text is drawn in the system's window-text colour.
        if (value != "clWindowText")
            Raise(EConvertError(FormatMessage1("Unsupported colour '%s'", value)));
    } else if (name == "Font.Style") {
        if (value != "[]")
            Raise(EConvertError(FormatMessage1("Unsupported font style '%s'", value)));
    } else if (name == "PixelsPerInch")
        FDesignPixelsPerInch = StrToInt(value);
    else if (name == "TextHeight")
        FDesignTextHeight = StrToInt(value);
    else
        return TComponent::SetProperty(name, value);
    if (name.compare(0, 5, "Font.") == 0 && !FReading)
        RecreateFont(); // a layout's font is made once, when it has been read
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
    // A control that is not in the list leaves it unchanged.
    FControls.erase(std::remove(FControls.begin(), FControls.end(), control), FControls.end());
}

void TForm::ControlBoundsChanged() {
    RequestScrollBarUpdate();
}

void TForm::RequestScrollBarUpdate() {
    if (FReading || FLayoutBatches > 0)
        FScrollBarsStale = true;
    else
        UpdateScrollBars();
}

void TForm::UpdateScrollBars() {
    // Showing or hiding a bar changes the client area and sends WM_SIZE, which leads back here;
    // the flag stops that recursion.
    if (!HandleAllocated() || FUpdatingScrollBars)
        return;
    FUpdatingScrollBars = true;
    FScrollBarsStale = false;
    int rangeX = 0;
    int rangeY = 0;
    for (TControl* control : FControls) {
        // The control's own style bit is read because IsWindowVisible would be false for every
        // control while the form is still hidden.
        if (!control->HandleAllocated() ||
            !(GetWindowLongA(control->Handle(), GWL_STYLE) & WS_VISIBLE))
            continue;
        rangeX = std::max(rangeX, control->Left() + control->Width());
        rangeY = std::max(rangeY, control->Top() + control->Height());
    }
    RECT client;
    GetClientRect(Handle(), &client);
    const LONG style = GetWindowLongA(Handle(), GWL_STYLE);
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    // The client area as it would be without scroll bars.
    const int fullWidth = client.right + ((style & WS_VSCROLL) ? barWidth : 0);
    const int fullHeight = client.bottom + ((style & WS_HSCROLL) ? barHeight : 0);
    bool needHorz = rangeX > fullWidth;
    bool needVert = rangeY > fullHeight;
    // Each bar takes room from the other direction. With a height of 300, a bar of 17 and contents
    // 290 high, no vertical bar is needed until the horizontal one leaves 283. The second test
    // needs no repeat of the first, as by then both bars are on.
    if (needHorz && !needVert)
        needVert = rangeY > fullHeight - barHeight;
    if (needVert && !needHorz)
        needHorz = rangeX > fullWidth - barWidth;
    const int pageX = fullWidth - (needVert ? barWidth : 0);
    const int pageY = fullHeight - (needHorz ? barHeight : 0);

    // Keeps the position within what can still be scrolled: contents of 500 on a page of 400 allow
    // at most 100. A direction without a bar goes back to 0.
    const int newX = needHorz ? std::max(0, std::min(FScrollX, rangeX - pageX)) : 0;
    const int newY = needVert ? std::max(0, std::min(FScrollY, rangeY - pageY)) : 0;
    if (newX != FScrollX || newY != FScrollY) {
        // The contents, child windows included, move by the old position minus the new one; the
        // stored position must follow, or the two drift apart.
        ScrollWindowEx(Handle(), FScrollX - newX, FScrollY - newY, nullptr, nullptr, nullptr,
                       nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
        FScrollX = newX;
        FScrollY = newY;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // The maximum is inclusive, hence the minus one: range 500 gives 499, and with page 400 the
    // last position is 499 - 400 + 1 = 100, the same limit as above.
    info.nMax = needHorz ? rangeX - 1 : 0;
    info.nPage = needHorz ? static_cast<UINT>(pageX) : 0;
    info.nPos = FScrollX;
    ShowScrollBar(Handle(), SB_HORZ, needHorz);
    SetScrollInfo(Handle(), SB_HORZ, &info, TRUE);
    info.nMax = needVert ? rangeY - 1 : 0;
    info.nPage = needVert ? static_cast<UINT>(pageY) : 0;
    info.nPos = FScrollY;
    ShowScrollBar(Handle(), SB_VERT, needVert);
    SetScrollInfo(Handle(), SB_VERT, &info, TRUE);
    FUpdatingScrollBars = false;
}

void TForm::ScrollBy(int bar, WPARAM request) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(Handle(), bar, &info);
    int position = info.nPos;
    const int page = static_cast<int>(info.nPage);
    switch (MessageParams::LowWord(request)) {
    case SB_LINEUP:
        position -= 8;
        break;
    case SB_LINEDOWN:
        position += 8;
        break;
    case SB_PAGEUP:
        position -= page;
        break;
    case SB_PAGEDOWN:
        position += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // Taken from the scroll info, which holds 32 bits; the message itself carries only 16 bits
        // of the position.
        position = info.nTrackPos;
        break;
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = info.nMax;
        break;
    default:
        return;
    }
    // The steps above may overshoot, SB_BOTTOM with nMax on purpose; this brings the position back
    // between 0 and the last full page.
    position = std::max(0, std::min(position, info.nMax - page + 1));
    int& current = bar == SB_HORZ ? FScrollX : FScrollY;
    // Negative when scrolling forward: from 0 to 8 the delta is -8, and the contents move up or
    // left.
    const int delta = current - position;
    if (delta == 0)
        return;
    current = position;
    ScrollWindowEx(Handle(), bar == SB_HORZ ? delta : 0, bar == SB_VERT ? delta : 0, nullptr,
                   nullptr, nullptr, nullptr, SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(Handle(), bar, &info, TRUE);
}

// Takes the controls in the order they were inserted. When none can take the focus it stays where
// it is, and the form may receive the keys itself.
void TForm::FocusFirstControl() {
    for (TControl* control : FControls)
        if (control->CanFocus() && control->HandleAllocated() &&
            IsWindowVisible(control->Handle())) {
            SetFocus(control->Handle());
            return;
        }
}

LRESULT TForm::WndProc(UINT message, WPARAM wParam, LPARAM lParam) {
    using namespace MessageParams;
    switch (message) {
    case WM_COMMAND:
        // Menus and accelerators send a zero lParam; a control sends its window handle, with the
        // notification code in the high word.
        if (lParam != 0) {
            const HWND from = WindowFrom(lParam);
            for (TControl* control : FControls)
                if (control->Handle() == from) {
                    control->Notification(HighWord(wParam));
                    return 0;
                }
        }
        break;
    case WM_CTLCOLORSTATIC: {
        // Labels are opaque in the form's colour.
        const HDC dc = DeviceContextFrom(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        // The returned brush fills the label's background. It belongs to the system and must not
        // be deleted.
        return ResultFrom(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ACTIVATE: {
        // Default handling comes first because it gives the focus to the form itself, which would
        // undo the choice made below. A nonzero high word means the window is minimized, and the
        // focus is then left alone.
        const LRESULT result = DefaultHandler(message, wParam, lParam);
        if (LowWord(wParam) != WA_INACTIVE && !HighWord(wParam))
            FocusFirstControl();
        return result;
    }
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
        // The main form leaves minimizing to the host; other forms get the default behaviour.
        if (SystemCommandFrom(wParam) == SC_MINIMIZE && IsMainForm(this)) {
            gFormHost->Minimize();
            return 0;
        }
        break;
    case WM_SIZE:
        RequestScrollBarUpdate();
        break;
    case WM_HSCROLL:
        ScrollBy(SB_HORZ, wParam);
        return 0;
    case WM_VSCROLL:
        ScrollBy(SB_VERT, wParam);
        return 0;
    case WM_QUERYENDSESSION:
        return TRUE;
    case WM_ENDSESSION:
        // A zero wParam means that the session is not ending after all, so the host is not told.
        if (wParam && gFormHost)
            gFormHost->EndSession();
        return 0;
    default:
        break;
    }
    return DefaultHandler(message, wParam, lParam);
}
