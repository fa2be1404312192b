#include "FormScaling.h"

#include <algorithm>

namespace hostprobe {

namespace {
POINT TopLeftOf(const TControl& control) {
    return {control.Left(), control.Top()};
}

POINT BottomRightOf(const TControl& control) {
    return {control.Left() + control.Width(), control.Top() + control.Height()};
}

bool SamePoint(const POINT& a, const POINT& b) {
    return a.x == b.x && a.y == b.y;
}
} // namespace

TControlScaling::TBasis* TControlScaling::Find(const TControl* control) {
    const auto basis = std::find_if(FBases.begin(), FBases.end(),
                                    [&](const TBasis& b) { return b.Control == control; });
    return basis == FBases.end() ? nullptr : &*basis;
}

POINT TControlScaling::ScaledCorner(TCorner& corner, const POINT& now, int currentTextHeight,
                                    int toTextHeight) {
    if (!SamePoint(corner.Placed, now))
        corner = {now, currentTextHeight, now};
    return {MulDiv(corner.LaidOut.x, toTextHeight, corner.TextHeight),
            MulDiv(corner.LaidOut.y, toTextHeight, corner.TextHeight)};
}

void TControlScaling::Scale(const std::vector<TControl*>& controls, int currentTextHeight,
                            int toTextHeight) {
    for (TControl* control : controls) {
        const POINT topLeft = TopLeftOf(*control);
        const POINT bottomRight = BottomRightOf(*control);
        TBasis* basis = Find(control);
        if (!basis) {
            FBases.push_back({control,
                              {topLeft, currentTextHeight, topLeft},
                              {bottomRight, currentTextHeight, bottomRight}});
            basis = &FBases.back();
        }
        const POINT newTopLeft =
            ScaledCorner(basis->TopLeft, topLeft, currentTextHeight, toTextHeight);
        const POINT newBottomRight =
            ScaledCorner(basis->BottomRight, bottomRight, currentTextHeight, toTextHeight);
        if (!SamePoint(newTopLeft, topLeft) || !SamePoint(newBottomRight, bottomRight))
            control->SetBounds(newTopLeft.x, newTopLeft.y, newBottomRight.x - newTopLeft.x,
                               newBottomRight.y - newTopLeft.y);
    }
}

void TControlScaling::NoteWhereTheyAre(const std::vector<TControl*>& controls) {
    for (TControl* control : controls) {
        if (TBasis* basis = Find(control)) {
            basis->TopLeft.Placed = TopLeftOf(*control);
            basis->BottomRight.Placed = BottomRightOf(*control);
        }
    }
}

void TControlScaling::Forget(const TControl* control) {
    FBases.erase(std::remove_if(FBases.begin(), FBases.end(),
                                [&](const TBasis& b) { return b.Control == control; }),
                 FBases.end());
}

} // namespace hostprobe
