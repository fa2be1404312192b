#pragma once
// TFormScroller: a form's scroll bars. Whenever its visible controls reach
// past the client area, the form shows a horizontal or vertical scroll bar;
// moving a bar, or turning the mouse wheel, moves the controls. Many changes
// at once (reading a layout, OnShow) are batched into one update of the bars.

#include <hostprobe/Controls.h>
#include <hostprobe/WindowTarget.h>

#include <windows.h>

#include <vector>

namespace hostprobe {

class TFormScroller {
public:
    // Scrolls `window`'s client area, over `controls` (both the form's, and
    // outliving the scroller).
    TFormScroller(const TWindowTarget& window, const std::vector<TControl*>& controls)
        : FWindow(window), FControls(controls) {}
    TFormScroller(const TFormScroller&) = delete;
    TFormScroller& operator=(const TFormScroller&) = delete;

    // How far the content is scrolled, in pixels.
    int X() const { return FPosition[SB_HORZ]; }
    int Y() const { return FPosition[SB_VERT]; }

    // How far a line is, in pixels: an arrow of a bar, and the wheel, move by
    // lines. The form makes it the height of a line of its text.
    void SetLineStep(int pixels);

    // The controls or the client area changed: the bars are brought up to
    // date at once or, while a batch is open, when it closes.
    void RequestUpdate();
    // A WM_HSCROLL (SB_HORZ) or WM_VSCROLL (SB_VERT) request.
    void Scroll(int bar, WPARAM request);
    // The wheel turned by `delta` towards the end of `bar` (down or right;
    // WHEEL_DELTA is one notch), at `linesPerNotch` lines a notch, or a page
    // for WHEEL_PAGESCROLL. Parts of a notch add up until they make a line;
    // turning the other way drops them. False, and nothing moves, when the
    // bar is not shown.
    bool Wheel(int bar, int delta, UINT linesPerNotch);
    // Scrolls just enough to show `bounds` (in the form's client coordinates
    // before scrolling), or its top left corner when it is larger than the
    // client area.
    void ScrollIntoView(const RECT& bounds);
    // The content grew or shrank by numerator / denominator: the position
    // follows, so the same part stays in view. The caller places every
    // control anew, and the bars follow when it asks for an update.
    void ScalePosition(int numerator, int denominator);

    // Holds back the updates while it lives, and makes the one they need at its end.
    class TBatch {
    public:
        explicit TBatch(TFormScroller& scroller) : FScroller(scroller) { ++FScroller.FBatches; }
        ~TBatch();
        TBatch(const TBatch&) = delete;
        TBatch& operator=(const TBatch&) = delete;

    private:
        TFormScroller& FScroller;
    };

private:
    void Update();
    // The right and bottom edges of the visible controls, before scrolling.
    SIZE ContentExtent() const;
    // Moves the content to the position, kept within each bar's range, and
    // the bars' thumbs with it.
    void MoveTo(int x, int y);
    void MoveBarTo(int bar, int position);
    void ScrollTo(int x, int y);

    const TWindowTarget& FWindow;
    const std::vector<TControl*>& FControls;
    // Per bar, indexed by SB_HORZ and SB_VERT: the position, the furthest
    // position (0 while the bar is hidden), the page (the client area's
    // extent) and the part of a wheel notch not yet used.
    int FPosition[2] = {0, 0};
    int FLimit[2] = {0, 0};
    int FPage[2] = {0, 0};
    int FWheelRest[2] = {0, 0};
    int FLineStep = 8;
    int FBatches = 0;
    bool FStale = false;
    bool FUpdating = false; // showing a bar resizes the client area, which asks again
};

} // namespace hostprobe
