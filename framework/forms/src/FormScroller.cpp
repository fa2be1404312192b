#include "FormScroller.h"

#include <algorithm>

namespace hostprobe {

namespace {
// How far one click on a scroll bar's arrow moves.
constexpr int kLineStep = 8;

int Clamp(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}
} // namespace

TFormScroller::TBatch::~TBatch() {
    if (--FScroller.FBatches == 0 && FScroller.FStale)
        FScroller.Update();
}

void TFormScroller::RequestUpdate() {
    if (FBatches > 0)
        FStale = true;
    else
        Update();
}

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
    if (x == FX && y == FY)
        return;
    ScrollWindowEx(FWindow.Handle(), FX - x, FY - y, nullptr, nullptr, nullptr, nullptr,
                   SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
    FX = x;
    FY = y;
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
    const int barWidth = GetSystemMetrics(SM_CXVSCROLL);
    const int barHeight = GetSystemMetrics(SM_CYHSCROLL);
    // The client area as it would be without scroll bars.
    const int fullWidth = client.right + ((style & WS_VSCROLL) ? barWidth : 0);
    const int fullHeight = client.bottom + ((style & WS_HSCROLL) ? barHeight : 0);
    bool needHorz = extent.cx > fullWidth;
    bool needVert = extent.cy > fullHeight;
    if (needHorz && !needVert)
        needVert = extent.cy > fullHeight - barHeight;
    if (needVert && !needHorz)
        needHorz = extent.cx > fullWidth - barWidth;
    const int pageX = fullWidth - (needVert ? barWidth : 0);
    const int pageY = fullHeight - (needHorz ? barHeight : 0);

    ScrollTo(needHorz ? Clamp(FX, 0, extent.cx - pageX) : 0,
             needVert ? Clamp(FY, 0, extent.cy - pageY) : 0);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMax = needHorz ? extent.cx - 1 : 0;
    info.nPage = needHorz ? static_cast<UINT>(pageX) : 0;
    info.nPos = FX;
    ShowScrollBar(window, SB_HORZ, needHorz);
    SetScrollInfo(window, SB_HORZ, &info, TRUE);
    info.nMax = needVert ? extent.cy - 1 : 0;
    info.nPage = needVert ? static_cast<UINT>(pageY) : 0;
    info.nPos = FY;
    ShowScrollBar(window, SB_VERT, needVert);
    SetScrollInfo(window, SB_VERT, &info, TRUE);
    FUpdating = false;
}

void TFormScroller::Scroll(int bar, WPARAM request) {
    const HWND window = FWindow.Handle();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(window, bar, &info);
    int position = info.nPos;
    const int page = static_cast<int>(info.nPage);
    switch (LOWORD(request)) {
    case SB_LINEUP:
        position -= kLineStep;
        break;
    case SB_LINEDOWN:
        position += kLineStep;
        break;
    case SB_PAGEUP:
        position -= page;
        break;
    case SB_PAGEDOWN:
        position += page;
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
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
    position = Clamp(position, 0, info.nMax - page + 1);
    const int current = bar == SB_HORZ ? FX : FY;
    if (position == current)
        return;
    if (bar == SB_HORZ)
        ScrollTo(position, FY);
    else
        ScrollTo(FX, position);
    info.fMask = SIF_POS;
    info.nPos = position;
    SetScrollInfo(window, bar, &info, TRUE);
}

} // namespace hostprobe
