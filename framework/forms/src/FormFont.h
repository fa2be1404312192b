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
    // Scales the height from the pixels per inch the layout was made at to the screen's.
    void ScaleHeight(int screenPixelsPerInch, int designPixelsPerInch);

    // The font, made when first needed.
    HFONT Handle();
    // A device context with the font selected, for measuring text.
    HDC MeasuringDC();
    // Makes the font anew from the properties. Returns the previous one, for
    // the caller to release once no window uses it.
    TFontHandle Remake();

private:
    Text FName = "MS Sans Serif";
    int FHeight = -11;
    int FCharset = DEFAULT_CHARSET;
    TFontHandle FFont;
    TMeasuringDC FMeasuringDC; // goes before the font it holds
};

} // namespace hostprobe
