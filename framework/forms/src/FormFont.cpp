#include "FormFont.h"

#include <hostprobe/Exceptions.h>
#include <hostprobe/TextConversions.h>

#include <utility>

namespace hostprobe {

bool TFormFont::SetProperty(const Text& name, const Text& value) {
    if (name == "Font.Name") {
        FName = value;
    } else if (name == "Font.Height") {
        FHeight = IntFromText(value);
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
    if (screenPixelsPerInch != designPixelsPerInch && designPixelsPerInch > 0)
        FHeight = MulDiv(FHeight, screenPixelsPerInch, designPixelsPerInch); // rounds to nearest
}

HFONT TFormFont::Handle() {
    if (!FFont.Get())
        Remake();
    return FFont.Get();
}

HDC TFormFont::MeasuringDC() {
    return FMeasuringDC.Select(Handle());
}

TFontHandle TFormFont::Remake() {
    FMeasuringDC.Reset(); // it may hold the previous font
    TFontHandle font(CreateFontA(FHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 static_cast<BYTE>(FCharset), OUT_DEFAULT_PRECIS,
                                 CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                                 FName.c_str()));
    std::swap(FFont, font);
    return font;
}

} // namespace hostprobe
