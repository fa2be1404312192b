/*
 * Measures text in a given font on a screen device context and creates the "MS Sans Serif" font at
 * a given height. The selection is declared after the context, so it is destroyed first.
 */
#include "TextHeight.h"

using hostprobe::TFontHandle;
using hostprobe::TScreenDC;
using hostprobe::TSelectedObject;

int MeasureTextHeight(HFONT font, const std::string& text) {
    TScreenDC dc;
    TSelectedObject selected(dc.Get(), font);
    SIZE size = {0, 0};
    GetTextExtentPoint32A(dc.Get(), text.c_str(), static_cast<int>(text.size()), &size);
    return size.cy;
}

TFontHandle MainFormFont(int height) {
    return TFontHandle(CreateFontA(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                                   OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif"));
}
