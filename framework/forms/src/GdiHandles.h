#pragma once
// Owners for the GDI objects and device contexts the forms use. Each releases
// its handle when it goes out of scope and cannot be copied.

#include <windows.h>

#include <utility>

namespace hostprobe {

class TFontHandle {
public:
    TFontHandle() = default;
    explicit TFontHandle(HFONT font) : FFont(font) {}
    ~TFontHandle() { Reset(); }
    TFontHandle(TFontHandle&& other) noexcept : FFont(std::exchange(other.FFont, nullptr)) {}
    TFontHandle& operator=(TFontHandle&& other) noexcept {
        if (this != &other) {
            Reset();
            FFont = std::exchange(other.FFont, nullptr);
        }
        return *this;
    }
    TFontHandle(const TFontHandle&) = delete;
    TFontHandle& operator=(const TFontHandle&) = delete;

    HFONT Get() const { return FFont; }
    void Reset() {
        if (FFont)
            DeleteObject(FFont);
        FFont = nullptr;
    }

private:
    HFONT FFont = nullptr;
};

// The screen's device context, for measuring.
class TScreenDC {
public:
    TScreenDC() : FDC(GetDC(nullptr)) {}
    ~TScreenDC() {
        if (FDC)
            ReleaseDC(nullptr, FDC);
    }
    TScreenDC(const TScreenDC&) = delete;
    TScreenDC& operator=(const TScreenDC&) = delete;
    HDC Get() const { return FDC; }

private:
    HDC FDC;
};

// A device context compatible with the screen, for measuring text in one
// font. An owner keeps it as long as it measures, so measuring fetches no
// device context of its own; the font stays the caller's.
class TMeasuringDC {
public:
    TMeasuringDC() = default;
    ~TMeasuringDC() { Reset(); }
    TMeasuringDC(const TMeasuringDC&) = delete;
    TMeasuringDC& operator=(const TMeasuringDC&) = delete;

    // The context with `font` selected; created on first use.
    HDC Select(HFONT font) {
        if (!FDC) {
            FDC = CreateCompatibleDC(nullptr);
            if (!FDC)
                return nullptr;
            FOriginalFont = GetCurrentObject(FDC, OBJ_FONT);
        }
        if (font != FFont) {
            SelectObject(FDC, font ? static_cast<HGDIOBJ>(font) : FOriginalFont);
            FFont = font;
        }
        return FDC;
    }
    // Puts the context's own font back, so the caller's can be deleted.
    void Reset() {
        if (!FDC)
            return;
        SelectObject(FDC, FOriginalFont);
        DeleteDC(FDC);
        FDC = nullptr;
        FFont = nullptr;
    }

private:
    HDC FDC = nullptr;
    HFONT FFont = nullptr;
    HGDIOBJ FOriginalFont = nullptr;
};

// Selects an object into a device context and puts the previous one back.
class TSelectedObject {
public:
    TSelectedObject(HDC dc, HGDIOBJ object) : FDC(dc), FPrevious(SelectObject(dc, object)) {}
    ~TSelectedObject() { SelectObject(FDC, FPrevious); }
    TSelectedObject(const TSelectedObject&) = delete;
    TSelectedObject& operator=(const TSelectedObject&) = delete;

private:
    HDC FDC;
    HGDIOBJ FPrevious;
};

} // namespace hostprobe
