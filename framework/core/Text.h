#pragma once
// Text: a byte string in the system's ANSI code page, with value semantics.
#include <cstdint>
#include <string>

using Text = std::string;

// The version query's dwPlatformId, kept as the 32-bit value it reports.
using PlatformId = std::uint32_t;
