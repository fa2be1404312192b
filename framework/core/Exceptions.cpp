/*
 * Builds an error message around one argument and makes failed allocations of operator new throw
 * EOutOfMemory.
 */
#include "Exceptions.h"

#include <cstdio>
#include <vector>

Text FormatMessage1(const char* format, const Text& argument) {
    const int length = std::snprintf(nullptr, 0, format, argument.c_str());
    if (length <= 0)
        return Text();
    // One byte more than the measured length, for the NUL the second call writes.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), format, argument.c_str());
    return Text(buffer.data(), static_cast<size_t>(length));
}

namespace {
[[noreturn]] void RaiseOutOfMemory() {
    Raise(EOutOfMemory());
}
} // namespace

void InstallOutOfMemoryHandler() {
    std::set_new_handler(RaiseOutOfMemory);
}
