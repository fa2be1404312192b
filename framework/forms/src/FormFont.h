#pragma once
// TFormFont: a form's font as its layout describes it (face, height, character
// set), the font made from that, and a device context for measuring text in it.

#include <hostprobe/Text.h>

#include "GdiHandles.h"

#include <windows.h>

namespace hostprobe {

class TFormFont {
public:
    const Text& Name() const { return FName; }
    int Height() const { return FHeight; }

    // Font.Name, Font.Height, Font.Charset, Font.Color and Font.Style from a
    // layout; false for any other name. Text is drawn in the system's
    // window-text colour and the regular style: other values raise EConvertError.
    bool SetProperty(const Text& name, const Text& value);
    // The height for a screen of `screenPixelsPerInch`: Font.Height, made at
    // `designPixelsPerInch`, scaled to it (to the nearest pixel). Always from
    // Font.Height, so scaling again and again does not add up rounding.
    void ScaleHeight(int screenPixelsPerInch, int designPixelsPerInch);

    // The font, made when first needed.
    HFONT Handle();
    // A device context with the font selected, for measuring text.
    HDC MeasuringDC();
    // Makes the font anew from the properties. Returns the previous one, for
    // the caller to release once no window uses it.
    TFontHandle Remake();
    // The height of "0" in the font, as the screen draws it: the measure of a
    // line of the form's text, by which its layout scales.
    int MeasuredTextHeight();

private:
    Text FName = "MS Sans Serif";
    int FLayoutHeight = -11; // Font.Height
    int FHeight = -11;       // scaled to the screen
    int FCharset = DEFAULT_CHARSET;
    TFontHandle FFont;
    TMeasuringDC FMeasuringDC; // goes before the font it holds
};

} // namespace hostprobe
