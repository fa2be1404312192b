// WideFromText and TextFromWide, which give and take std::wstring: in a file
// of their own, so that a program that never calls them links none of
// std::wstring's library code (WideText.h says why that matters).
#include <hostprobe/TextConversions.h>

#include <hostprobe/system/WideText.h>

namespace hostprobe {

// (kProcessCodePage is CP_ACP, which the system's conversions take as the
// process's ANSI code page.)
std::wstring WideFromText(const Text& text, unsigned codePage) {
    const WideUnits wide = WideFromBytes(text.data(), text.size(), codePage);
    return std::wstring(wide.begin(), wide.end());
}

Text TextFromWide(const std::wstring& wide, unsigned codePage) {
    return BytesFromWide(wide.data(), wide.size(), codePage);
}

} // namespace hostprobe
