/*
 * Formats one-argument messages, reads whole decimal integers and turns a failed operator new into
 * an EOutOfMemory; a refused integer gets its error text from the same formatter.
 */
#include "Exceptions.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

Text FormatMessage1(const char* format, const Text& argument) {
    const int length = std::snprintf(nullptr, 0, format, argument.c_str());
    if (length <= 0)
        return Text();
    // snprintf's count leaves out the terminating NUL it writes, so 5 characters need 6 bytes.
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::snprintf(buffer.data(), buffer.size(), format, argument.c_str());
    return Text(buffer.data(), static_cast<size_t>(length));
}

int StrToInt(const Text& text) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used, 10);
    } catch (const std::logic_error&) {
        used = 0;
    }
    // stoi stops at the first non-digit: "12x" gives used 2 against size 3 and raises.
    if (used == 0 || used != text.size())
        Raise(EConvertError(FormatMessage1("'%s' is not a valid integer value", text)));
    return value;
}

namespace {
[[noreturn]] void RaiseOutOfMemory() {
    Raise(EOutOfMemory());
}
} // namespace

void InstallOutOfMemoryHandler() {
    std::set_new_handler(RaiseOutOfMemory);
}
