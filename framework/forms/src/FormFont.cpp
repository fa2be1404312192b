/*
 * Keeps a form's font description, the GDI font made from it and a device context for measuring.
 * SetProperty and ScaleHeight change only the description: a font already made stays in use until
 * Remake is called.
 */
#include "FormFont.h"

#include <hostprobe/Exceptions.h>
#include <hostprobe/TextConversions.h>

#include <utility>

namespace hostprobe {

bool TFormFont::SetProperty(const Text& name, const Text& value) {
    if (name == "Font.Name") {
        FName = value;
    } else if (name == "Font.Height") {
        FLayoutHeight = IntFromText(value);
        FHeight = FLayoutHeight;
    } else if (name == "Font.Charset") {
        if (value == "DEFAULT_CHARSET")
            FCharset = DEFAULT_CHARSET;
        else if (value == "ANSI_CHARSET")
            FCharset = ANSI_CHARSET;
        else
            FCharset = IntFromText(value);
    } else if (name == "Font.Color") {
        if (value != "clWindowText")
            Raise(EConvertError(FormatMessage1("Unsupported colour '%s'", value)));
    } else if (name == "Font.Style") {
        if (value != "[]")
            Raise(EConvertError(FormatMessage1("Unsupported font style '%s'", value)));
    } else {
        return false;
    }
    return true;
}

void TFormFont::ScaleHeight(int screenPixelsPerInch, int designPixelsPerInch) {
    FHeight = FLayoutHeight;
    // A layout height of -11 made at 96 pixels per inch becomes -13.75 at 120, rounded to -14. A
    // design resolution of zero or less leaves the height unscaled.
    if (screenPixelsPerInch != designPixelsPerInch && designPixelsPerInch > 0)
        FHeight = MulDiv(FLayoutHeight, screenPixelsPerInch, designPixelsPerInch); // to nearest
}

HFONT TFormFont::Handle() {
    if (!FFont.Get())
        Remake();
    return FFont.Get();
}

HDC TFormFont::MeasuringDC() {
    return FMeasuringDC.Select(Handle());
}

int TFormFont::MeasuredTextHeight() {
    SIZE zero = {0, 0};
    GetTextExtentPoint32A(MeasuringDC(), "0", 1, &zero);
    return zero.cy;
}

TFontHandle TFormFont::Remake() {
    FMeasuringDC.Reset(); // it may hold the previous font
    TFontHandle font(CreateFontA(FHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 static_cast<BYTE>(FCharset), OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                 FName.c_str()));
    // FFont holds the new font before the caller gets the old one, so windows can be given
    // Handle() first and the old font released afterwards.
    std::swap(FFont, font);
    return font;
}

} // namespace hostprobe
