#pragma once
// Text: a byte string in the process's ANSI code page, with value semantics.
// That is the system's code page (1252, 932, ...) unless the program's
// manifest makes it UTF-8; one character may then take several bytes (see
// TextConversions.h for taking text by character).

#include <cstdint>
#include <string>

namespace hostprobe {

using Text = std::string;

// The version query's dwPlatformId, kept as the 32-bit value it reports.
using PlatformId = std::uint32_t;

} // namespace hostprobe
