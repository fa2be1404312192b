#pragma once
// The class library's error classes. Each carries a message and the address
// of the code that raised it, which the last-resort error box reports as a
// distance from the raising module's load address.

#include <hostprobe/Text.h>

#include <exception>
#include <functional>
#include <initializer_list>
#include <new>
#include <utility>

#if defined(_MSC_VER)
#include <intrin.h>
#endif

namespace hostprobe {

class Exception {
public:
    explicit Exception(Text message) : FMessage(std::move(message)) {}
    virtual ~Exception() = default;
    // Moving never allocates, so raising an error cannot fail for want of
    // memory to copy its message.
    Exception(const Exception&) = default;
    Exception(Exception&&) noexcept = default;
    Exception& operator=(const Exception&) = default;
    Exception& operator=(Exception&&) noexcept = default;

    const Text& Message() const { return FMessage; }
    // The class's name, as the error box names it.
    virtual const char* ClassName() const { return "Exception"; }
    // Where it was raised; null when it was thrown without Raise().
    const void* ExceptAddr() const { return FExceptAddr; }
    void SetExceptAddr(const void* address) { FExceptAddr = address; }

private:
    Text FMessage;
    const void* FExceptAddr = nullptr;
};

// Silent: the application drops it without a message box.
class EAbort : public Exception {
public:
    explicit EAbort(Text message = "Operation aborted") : Exception(std::move(message)) {}
    const char* ClassName() const override { return "EAbort"; }
};

// Memory exhaustion. It is also a std::bad_alloc, so the new-handler may
// throw it from any allocation.
class EOutOfMemory : public Exception, public std::bad_alloc {
public:
    EOutOfMemory() : Exception("Out of memory") {}
    const char* ClassName() const override { return "EOutOfMemory"; }
    const char* what() const noexcept override { return "Out of memory"; }
};

class ERegistryException : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "ERegistryException"; }
};

// A component class asked for by name that is not registered.
class EClassNotFound : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EClassNotFound"; }
};

// A layout that cannot be read: bad syntax, or an unknown property, field or
// method. The message names the thing.
class EReadError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EReadError"; }
};

// A resource the program does not hold (a form's layout).
class EResNotFound : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EResNotFound"; }
};

// The clipboard stayed taken by another program.
class EClipboardException : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EClipboardException"; }
};

// Text that does not convert to the value asked for.
class EConvertError : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const override { return "EConvertError"; }
};

// Formats a message as the library's messages are written: each "%s" stands
// for the next of `arguments` (up to its first NUL), "%%" for one "%". A "%s"
// beyond the last argument stays as it is.
Text FormatMessageN(const char* format, std::initializer_list<Text> arguments);
// The same with one argument.
Text FormatMessage1(const char* format, const Text& argument);

// Throws `error`, recording the caller as the place that raised it.
#if defined(_MSC_VER)
#define HOSTPROBE_NOINLINE __declspec(noinline)
#define HOSTPROBE_CALLER_ADDRESS() _ReturnAddress()
#else
#define HOSTPROBE_NOINLINE __attribute__((noinline))
#define HOSTPROBE_CALLER_ADDRESS() __builtin_extract_return_addr(__builtin_return_address(0))
#endif

template <class E> [[noreturn]] HOSTPROBE_NOINLINE void Raise(E error) {
    error.SetExceptAddr(HOSTPROBE_CALLER_ADDRESS());
    throw std::move(error);
}

// Calls `handle` with the exception being handled, as one of the library's
// error classes: anything else thrown becomes an Exception with its text.
// Call it only inside a catch block.
void WithCurrentException(const std::function<void(const Exception&)>& handle);

// Makes every failed allocation of operator new raise EOutOfMemory.
void InstallOutOfMemoryHandler();

} // namespace hostprobe
