#pragma once
// UTF-16 from bytes in a code page and back, as the system converts them
// (MultiByteToWideChar, WideCharToMultiByte), for the libraries' own calls of
// the UTF-16 (W) functions.
//
// The UTF-16 is held in a std::vector<wchar_t>, not a std::wstring: the
// compiler's library gives all of std::wstring's members as one object file,
// which a program that calls any of them links whole (35 KB of the 32-bit
// demonstration program, whose linker keeps whole object files), where a
// vector's members are compiled where they are used.
#include <windows.h>

#include <string>
#include <vector>

namespace hostprobe {

using WideUnits = std::vector<wchar_t>;

// The UTF-16 of `size` bytes in `codePage`; empty for none, or when they do
// not convert (with MB_ERR_INVALID_CHARS among `flags`).
inline WideUnits WideFromBytes(const char* bytes, size_t size, UINT codePage, DWORD flags = 0) {
    if (size == 0)
        return WideUnits();
    const int count = static_cast<int>(size);
    const int length = MultiByteToWideChar(codePage, flags, bytes, count, nullptr, 0);
    if (length <= 0)
        return WideUnits();
    WideUnits wide(static_cast<size_t>(length));
    MultiByteToWideChar(codePage, flags, bytes, count, wide.data(), length);
    return wide;
}

// `count` UTF-16 units as bytes in `codePage`; what the code page cannot hold
// becomes its replacement ("?" or a look-alike).
inline std::string BytesFromWide(const wchar_t* units, size_t count, UINT codePage) {
    if (count == 0)
        return std::string();
    const int length = WideCharToMultiByte(codePage, 0, units, static_cast<int>(count), nullptr, 0,
                                           nullptr, nullptr);
    if (length <= 0)
        return std::string();
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, units, static_cast<int>(count), bytes.data(), length, nullptr,
                        nullptr);
    return bytes;
}

} // namespace hostprobe
