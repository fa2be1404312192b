#include "TextHeight.h"

#include "GdiHandles.h"

using hostprobe::TScreenDC;
using hostprobe::TSelectedObject;

int MeasureTextHeight(HFONT font, const std::string& text) {
    TScreenDC dc;
    TSelectedObject selected(dc.Get(), font);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cy;
}
