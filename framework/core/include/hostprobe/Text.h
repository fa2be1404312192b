#pragma once
// Text: a byte string in the process's ANSI code page, with value semantics.
// That is the system's code page (1252, 932, ...) unless the program's
// manifest makes it UTF-8; one character may then take several bytes (see
// TextConversions.h for taking text by character).

#include <string>

namespace hostprobe {

using Text = std::string;

} // namespace hostprobe
