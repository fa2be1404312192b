#pragma once
// The texts of the two error boxes: the application's box for an error raised
// while a message is handled, and the run time's last-resort box for an error
// that escapes the program's entry.

#include <hostprobe/Exceptions.h>
#include <hostprobe/Text.h>

#include <cstdint>

namespace hostprobe {

// The message, with "." appended when it is not empty and the code of its last
// character is above that of "." (so "Failed:" gets one, "Failed!" does not).
// The last character is taken whole, however many bytes it has in the ANSI
// code page, and its code is its Unicode code point: a message ending in any
// character outside ASCII ("Grüße", "山", "𠮷") gets one.
Text ApplicationErrorText(const Text& message);

// "Exception <class> in module <module> at <offset>.\n<message>[.]", the offset
// written as 8 upper-case hexadecimal digits; "." is appended when the message
// is not empty and its last character is not ".".
Text LastResortErrorText(const Text& className, const Text& moduleFileName,
                         std::uintptr_t offsetInModule, const Text& message);
// That text for `error`, naming the module that raised it and where, as a
// distance from that module's load address.
Text LastResortErrorTextFor(const Exception& error);

} // namespace hostprobe
