#pragma once
// How a registry value is read as text: one rule for the registry accessor
// (char, the ANSI calls) and the facts read as UTF-16 (wchar_t), made through
// the seam.
#include <hostprobe/system/CharacterCalls.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hostprobe {

enum class TReadStatus {
    Read,    // text: the value's, or empty for a missing value or one with no data
    NotText, // a type other than REG_SZ and REG_EXPAND_SZ, with data
    Changed, // the data query failed after the size query had found the value
};

// The registry accessor's error message for a status other than Read:
// "Invalid data type for '<name>'" or "Failed to get data for '<name>'".
inline std::string RegistryReadMessage(TReadStatus status, const char* name) {
    switch (status) {
    case TReadStatus::NotText:
        return std::string("Invalid data type for '") + name + "'";
    case TReadStatus::Changed:
        return std::string("Failed to get data for '") + name + "'";
    case TReadStatus::Read:
        break;
    }
    return std::string();
}

// Reads the value `name` of the open `key` into `text` with two queries, the
// size, then the data. A missing value, or one with no data, reads as empty
// text. REG_SZ and REG_EXPAND_SZ read as their data up to the first NUL,
// unexpanded; data without a NUL is read whole. `text` is empty unless the
// status is Read.
template <class Char>
TReadStatus ReadRegistryText(HKEY key, const Char* name, std::basic_string<Char>& text) {
    text.clear();
    SystemCalls& calls = System();
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (ReadRegistryValue(calls, key, name, &type, nullptr, &size) != ERROR_SUCCESS || size == 0)
        return TReadStatus::Read;

    // Room for the data, in whole characters, and a terminating NUL of our own.
    std::vector<Char> data((static_cast<size_t>(size) + sizeof(Char) - 1) / sizeof(Char) + 1,
                           Char());
    DWORD fetched = size;
    if (ReadRegistryValue(calls, key, name, &type, reinterpret_cast<BYTE*>(data.data()),
                          &fetched) != ERROR_SUCCESS)
        return TReadStatus::Changed;
    if (type != REG_SZ && type != REG_EXPAND_SZ)
        return TReadStatus::NotText;
    // The data need not end in a NUL: read no further than the fetched bytes.
    // (A last odd byte of UTF-16 data is half a character, and is left out.)
    const size_t units = std::min(fetched, size) / sizeof(Char);
    text.assign(data.data(), BoundedLength(data.data(), units));
    return TReadStatus::Read;
}

} // namespace hostprobe
