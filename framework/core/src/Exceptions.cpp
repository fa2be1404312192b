#include <hostprobe/Exceptions.h>

#include <cstring>

namespace hostprobe {

template class TStandardError<Exception>;

EOutOfMemory::EOutOfMemory() : Exception("Out of memory") {}
EOutOfMemory::~EOutOfMemory() = default;

// Done by hand rather than with the C library's formatted output, whose
// floating-point and wide-character machinery would otherwise be linked into
// every program for a few text substitutions.
Text FormatMessageN(const char* format, std::initializer_list<Text> arguments) {
    Text message;
    message.reserve(std::strlen(format));
    auto argument = arguments.begin();
    for (const char* c = format; *c; ++c) {
        if (c[0] == '%' && c[1] == '%') {
            message += '%';
            ++c;
        } else if (c[0] == '%' && c[1] == 's' && argument != arguments.end()) {
            // As printf's %s: the argument up to its first NUL.
            message.append(argument->c_str());
            ++argument;
            ++c;
        } else {
            message += *c;
        }
    }
    return message;
}

void WithCurrentException(const std::function<void(const Exception&)>& handle) {
    try {
        throw;
    } catch (const Exception& error) {
        handle(error);
    } catch (const std::bad_alloc&) {
        handle(EOutOfMemory());
    } catch (const std::exception& error) {
        handle(EPlainError(error.what()));
    } catch (...) {
        handle(EPlainError("Unknown error"));
    }
}

Text FormatMessage1(const char* format, const Text& argument) {
    return FormatMessageN(format, {argument});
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
