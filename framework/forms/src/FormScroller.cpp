#include "FormScroller.h"

#include <algorithm>

namespace hostprobe {

namespace {
// The position that shows the span from `low` to `high` in a page of `page`
// from `position`, moving as little as it can; the span's start when it is
// longer than the page.
int Revealing(int position, int low, int high, int page) {
    if (low < position || high - low > page)
        return low;
    if (high > position + page)
        return high - page;
    return position;
}

// The width of a vertical scroll bar (SM_CXVSCROLL) or the height of a
// horizontal one (SM_CYHSCROLL) as the system draws them on `window`. A
// program aware of each monitor's scale has its bars at its window's pixels
// per inch, which GetSystemMetrics does not give: it answers for the
// system's. Windows 10 version 1607 and later can say; before, the two are
// one.
int ScrollBarMetric(HWND window, int metric) {
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    using TGetSystemMetricsForDpi = int(WINAPI*)(int, UINT);
    const HMODULE user32 = GetModuleHandleA("user32.dll");
    const auto dpiForWindow = reinterpret_cast<TGetDpiForWindow>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetDpiForWindow")));
    const auto metricsForDpi = reinterpret_cast<TGetSystemMetricsForDpi>(
        reinterpret_cast<void*>(GetProcAddress(user32, "GetSystemMetricsForDpi")));
    const UINT dpi = dpiForWindow && metricsForDpi ? dpiForWindow(window) : 0;
    return dpi ? metricsForDpi(metric, dpi) : GetSystemMetrics(metric);
}
} // namespace

// Batches nest by count: closing an inner one does nothing, and closing the last updates only if
// an update was asked for meanwhile.
TFormScroller::TBatch::~TBatch() {
    if (--FScroller.FBatches == 0 && FScroller.FStale)
        FScroller.Update();
}

void TFormScroller::SetLineStep(int pixels) {
    // At least one pixel, so that a line request always has a distance to move.
    FLineStep = std::max(1, pixels);
}

void TFormScroller::RequestUpdate() {
    if (FBatches > 0)
        FStale = true;
    else
        Update();
}

// Measured in the content's own coordinates, whatever the scroll position. Controls that are not
// shown add nothing, and a form without shown controls gives 0 by 0, which needs no bars.
SIZE TFormScroller::ContentExtent() const {
    SIZE extent = {0, 0};
    for (const TControl* control : FControls) {
        if (!control->IsShown())
            continue;
        extent.cx = std::max<LONG>(extent.cx, control->Left() + control->Width());
        extent.cy = std::max<LONG>(extent.cy, control->Top() + control->Height());
    }
    return extent;
}

void TFormScroller::ScrollTo(int x, int y) {
    // Old minus new, because the content moves against the position: going from 0 to 30 shifts the
    // controls by -30.
    const int dx = FPosition[SB_HORZ] - x;
    const int dy = FPosition[SB_VERT] - y;
    if (dx == 0 && dy == 0)
        return;
    // Stored before anything moves, since placing a control below depends on the new position.
    FPosition[SB_HORZ] = x;
    FPosition[SB_VERT] = y;
    const HWND window = FWindow.Handle();
    if (IsWindowVisible(window) && !IsIconic(window)) {
        ScrollWindowEx(window, dx, dy, nullptr, nullptr, nullptr, nullptr,
                       SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
        return;
    }
    // Wine moves the children of a window that is not drawn (hidden or
    // minimised) nowhere: each control is placed where the position puts it.
    // In one batch: the bars are brought up to date once, not once a control.
    const TBatch batch(*this);
    for (TControl* control : FControls)
        control->SetBounds(control->Left(), control->Top(), control->Width(), control->Height());
}

void TFormScroller::Update() {
    const HWND window = FWindow.Handle();
    if (!window || FUpdating)
        return;
    FUpdating = true;
    FStale = false;
    const SIZE extent = ContentExtent();
    RECT client;
    GetClientRect(window, &client);
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    const int barWidth = ScrollBarMetric(window, SM_CXVSCROLL);
    const int barHeight = ScrollBarMetric(window, SM_CYHSCROLL);
    // The client area as it would be without scroll bars.
    const int fullWidth = client.right + ((style & WS_VSCROLL) ? barWidth : 0);
    const int fullHeight = client.bottom + ((style & WS_HSCROLL) ? barHeight : 0);
    bool needHorz = extent.cx > fullWidth;
    bool needVert = extent.cy > fullHeight;
    if (needHorz && !needVert)
        needVert = extent.cy > fullHeight - barHeight;
    if (needVert && !needHorz)
        needHorz = extent.cx > fullWidth - barWidth;
    FPage[SB_HORZ] = fullWidth - (needVert ? barWidth : 0);
    FPage[SB_VERT] = fullHeight - (needHorz ? barHeight : 0);
    FLimit[SB_HORZ] = needHorz ? extent.cx - FPage[SB_HORZ] : 0;
    FLimit[SB_VERT] = needVert ? extent.cy - FPage[SB_VERT] : 0;

    ScrollTo(std::clamp(X(), 0, FLimit[SB_HORZ]), std::clamp(Y(), 0, FLimit[SB_VERT]));
    const SIZE range = {needHorz ? extent.cx : 0, needVert ? extent.cy : 0};
    for (const int bar : {SB_HORZ, SB_VERT}) {
        const LONG length = bar == SB_HORZ ? range.cx : range.cy;
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        info.nMax = length > 0 ? length - 1 : 0;
        info.nPage = length > 0 ? static_cast<UINT>(FPage[bar]) : 0;
        info.nPos = FPosition[bar];
        ShowScrollBar(window, bar, length > 0);
        SetScrollInfo(window, bar, &info, TRUE);
    }
    FUpdating = false;
}

void TFormScroller::MoveTo(int x, int y) {
    const HWND window = FWindow.Handle();
    if (!window)
        return;
    // Kept to see which direction really moved after clamping; the other bar is left alone.
    const int before[2] = {X(), Y()};
    ScrollTo(std::clamp(x, 0, FLimit[SB_HORZ]), std::clamp(y, 0, FLimit[SB_VERT]));
    for (const int bar : {SB_HORZ, SB_VERT}) {
        if (FPosition[bar] == before[bar])
            continue;
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        info.nPos = FPosition[bar];
        SetScrollInfo(window, bar, &info, TRUE);
    }
}

void TFormScroller::MoveBarTo(int bar, int position) {
    if (bar == SB_HORZ)
        MoveTo(position, Y());
    else
        MoveTo(X(), position);
}

void TFormScroller::Scroll(int bar, WPARAM request) {
    int position = FPosition[bar];
    switch (LOWORD(request)) {
    case SB_LINEUP:
        position -= FLineStep;
        break;
    case SB_LINEDOWN:
        position += FLineStep;
        break;
    case SB_PAGEUP:
        position -= FPage[bar];
        break;
    case SB_PAGEDOWN:
        position += FPage[bar];
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        // The request itself carries only 16 bits of the thumb's position; the scroll info has all
        // 32.
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(FWindow.Handle(), bar, &info);
        position = info.nTrackPos;
        break;
    }
    case SB_TOP:
        position = 0;
        break;
    case SB_BOTTOM:
        position = FLimit[bar];
        break;
    default:
        return;
    }
    // The position may be out of range here; MoveTo clamps it.
    MoveBarTo(bar, position);
}

// A positive delta moves towards the end. False means there is nothing to scroll that way, so the
// caller can pass the message on.
bool TFormScroller::Wheel(int bar, int delta, UINT linesPerNotch) {
    int& rest = FWheelRest[bar];
    if (FLimit[bar] == 0) {
        rest = 0;
        return false;
    }
    // A change of direction drops the unfinished part of a line, so it does not hold back the
    // first movement the other way.
    if ((rest < 0) != (delta < 0))
        rest = 0;
    // Counted in lines (or pages) times WHEEL_DELTA, so every whole one comes
    // out exactly, whatever the lines a notch.
    const bool byPage = linesPerNotch == WHEEL_PAGESCROLL;
    const long long turned = rest + static_cast<long long>(delta) * (byPage ? 1 : linesPerNotch);
    const long long steps = turned / WHEEL_DELTA;
    // Small turns add up: at 3 lines a notch, a delta of 30 gives 90, no step and a rest of 90;
    // the next 30 gives 180, one step and a rest of 60.
    rest = static_cast<int>(turned - steps * WHEEL_DELTA);
    const long long target = FPosition[bar] + steps * (byPage ? FPage[bar] : FLineStep);
    // Clamped while still 64 bits wide, so the narrowing to int cannot overflow.
    MoveBarTo(bar, static_cast<int>(std::clamp<long long>(target, 0, FLimit[bar])));
    return true;
}

void TFormScroller::ScrollIntoView(const RECT& bounds) {
    MoveTo(Revealing(X(), bounds.left, bounds.right, FPage[SB_HORZ]),
           Revealing(Y(), bounds.top, bounds.bottom, FPage[SB_VERT]));
}

// Changes only the numbers: the caller must then place the controls and have an update made, which
// also clamps the result. MulDiv rounds to the nearest, so 100 scaled by 16 over 13 becomes 123.
void TFormScroller::ScalePosition(int numerator, int denominator) {
    if (denominator <= 0)
        return;
    for (int& position : FPosition)
        position = MulDiv(position, numerator, denominator);
}

} // namespace hostprobe
