#pragma once
// How a registry value is read as text: one rule for the registry accessor
// (char, the ANSI calls) and hostprobe.dll (wchar_t, the UTF-16 calls), made
// through the seam.
#include "CharacterCalls.h"

#include <hostprobe/Registry.h>

#include <algorithm>
#include <string>
#include <vector>

namespace hostprobe {

enum class TReadStatus {
    Read,    // text: the value's, or empty for a missing value or one with no data
    NotText, // a type other than REG_SZ and REG_EXPAND_SZ, with data
    Changed, // the data query failed after the size query had found the value
};

// The registry accessor's message for a status other than Read: "Invalid
// data type for '<name>'" or "Failed to get data for '<name>'".
Text RegistryReadMessage(TReadStatus status, const Text& name);

// Opens `path` below `root`, read only and without creating it, in `view`. A
// leading backslash is dropped; an empty path opens `root` itself. The key
// is empty when it cannot be opened.
RegistryKey OpenRegistryKeyReadOnly(HKEY root, const char* path, TRegistryView view);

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
