#include <hostprobe/Exceptions.h>

#include <cstring>

namespace hostprobe {

// Done by hand rather than with the C library's formatted output, whose
// floating-point and wide-character machinery would otherwise be linked into
// every program for one text substitution.
Text FormatMessage1(const char* format, const Text& argument) {
    Text message;
    message.reserve(std::strlen(format) + argument.size());
    bool substituted = false;
    for (const char* c = format; *c; ++c) {
        if (c[0] == '%' && c[1] == '%') {
            message += '%';
            ++c;
        } else if (c[0] == '%' && c[1] == 's' && !substituted) {
            // As printf's %s: the argument up to its first NUL.
            message.append(argument.c_str());
            substituted = true;
            ++c;
        } else {
            message += *c;
        }
    }
    return message;
}

namespace {
[[noreturn]] void RaiseOutOfMemory() {
    Raise(EOutOfMemory());
}
} // namespace

void InstallOutOfMemoryHandler() {
    std::set_new_handler(RaiseOutOfMemory);
}

} // namespace hostprobe
