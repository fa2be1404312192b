#pragma once
// TFormScroller: a form's scroll bars. Whenever its visible controls reach
// past the client area, the form shows a horizontal or vertical scroll bar;
// moving a bar moves the controls. Many changes at once (reading a layout,
// OnShow) are batched into one update of the bars.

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
    int X() const { return FX; }
    int Y() const { return FY; }

    // The controls or the client area changed: the bars are brought up to
    // date at once or, while a batch is open, when it closes.
    void RequestUpdate();
    // A WM_HSCROLL (SB_HORZ) or WM_VSCROLL (SB_VERT) request.
    void Scroll(int bar, WPARAM request);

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
    void ScrollTo(int x, int y);

    const TWindowTarget& FWindow;
    const std::vector<TControl*>& FControls;
    int FX = 0;
    int FY = 0;
    int FBatches = 0;
    bool FStale = false;
    bool FUpdating = false; // showing a bar resizes the client area, which asks again
};

} // namespace hostprobe
