#pragma once
// TControlScaling: a form's controls placed at a new height of its text, by
// the ratio of the new height to the one each control's edges were laid out
// for. Each control is scaled from the edges it was last laid out with and
// that height, not from edges already rounded at another scale, so a form
// moved from one scale to others and back is where it was, to the pixel. A
// control moved since the form last scaled it is scaled from where it is now.

#include <hostprobe/Controls.h>

#include <windows.h>

#include <vector>

namespace hostprobe {

class TControlScaling {
public:
    // Places each of `controls` for text `toTextHeight` high; edges never
    // scaled before count as laid out for `currentTextHeight`.
    void Scale(const std::vector<TControl*>& controls, int currentTextHeight, int toTextHeight);
    // The edges `controls` ended with once they took the new font (a label
    // sizes itself to its text): a control found elsewhere later was moved.
    void NoteWhereTheyAre(const std::vector<TControl*>& controls);
    // `control` leaves the form.
    void Forget(const TControl* control);

private:
    // A corner of a control: the one its left and top edges make, or its
    // right and bottom ones. A program may move the one without the other (a
    // label that sizes itself to a new caption keeps its top left corner).
    struct TCorner {
        POINT LaidOut;  // where it was last laid out,
        int TextHeight; // for text this high,
        POINT Placed;   // and where the form then put it
    };
    struct TBasis {
        const TControl* Control;
        TCorner TopLeft;
        TCorner BottomRight;
    };
    TBasis* Find(const TControl* control);
    // Where `corner`, now at `now` for text `currentTextHeight` high, goes
    // for text `toTextHeight` high: from where it was last laid out, unless
    // it was moved since.
    static POINT ScaledCorner(TCorner& corner, const POINT& now, int currentTextHeight,
                              int toTextHeight);

    std::vector<TBasis> FBases;
};

} // namespace hostprobe
