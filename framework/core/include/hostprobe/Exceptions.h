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

// The root of the library's errors: a message, the class's name and where it
// was raised. Every error the library raises is also a standard exception
// (see TStandardError), so `catch (const std::exception&)` catches it and
// `what()` gives its message. This root itself derives from no standard
// class, so that an error can be both a hostprobe::Exception and a
// std::bad_alloc (EOutOfMemory) with a single std::exception in it: two would
// make `catch (const std::exception&)` catch neither.
class Exception {
public:
    virtual ~Exception() = default;

    const Text& Message() const { return FMessage; }
    // The message, as std::exception::what() gives it.
    virtual const char* what() const noexcept { return FMessage.c_str(); }
    // The class's name, as the error box names it.
    virtual const char* ClassName() const { return "Exception"; }
    // Where it was raised; null when it was thrown without Raise().
    const void* ExceptAddr() const { return FExceptAddr; }
    void SetExceptAddr(const void* address) { FExceptAddr = address; }

protected:
    // Only through a class that is also a standard exception (TStandardError).
    explicit Exception(Text message) : FMessage(std::move(message)) {}
    // Moving never allocates, so raising an error cannot fail for want of
    // memory to copy its message.
    Exception(const Exception&) = default;
    Exception(Exception&&) noexcept = default;
    Exception& operator=(const Exception&) = default;
    Exception& operator=(Exception&&) noexcept = default;

private:
    Text FMessage;
    const void* FExceptAddr = nullptr;
};

// An error class of the library: `Base` (Exception, or a class derived from
// it) that is also the standard exception `Standard`, with what() giving the
// message for both. A program's own error class derives from it the same way:
//
//   class EMyError : public hostprobe::TStandardError<hostprobe::Exception> {
//   public:
//       using TStandardError::TStandardError;
//       const char* ClassName() const override { return "EMyError"; }
//   };
template <class Base, class Standard = std::exception>
class TStandardError : public Base, public Standard {
public:
    explicit TStandardError(Text message) : Base(std::move(message)) {}
    ~TStandardError() override;
    TStandardError(const TStandardError&) = default;
    TStandardError(TStandardError&&) noexcept = default;
    TStandardError& operator=(const TStandardError&) = default;
    TStandardError& operator=(TStandardError&&) noexcept = default;

    const char* what() const noexcept override { return Base::what(); }
};

template <class Base, class Standard> TStandardError<Base, Standard>::~TStandardError() = default;

// The form the library's own classes build on is compiled once, in the
// library: a program then carries one copy of its code, not one for each of
// its source files that raises an error.
extern template class TStandardError<Exception>;

// A plain error, of no particular class: ClassName() is "Exception".
// `Raise(EPlainError("..."))` raises one. The library's other classes but
// EOutOfMemory build on it, so a catch of EPlainError catches them too:
// catch hostprobe::Exception or std::exception for every error.
using EPlainError = TStandardError<Exception>;

// Silent: the application drops it without a message box.
class EAbort : public TStandardError<Exception> {
public:
    explicit EAbort(Text message = "Operation aborted") : TStandardError(std::move(message)) {}
    const char* ClassName() const override { return "EAbort"; }
};

// Memory exhaustion. It is a std::bad_alloc (and so a std::exception), so the
// new-handler may throw it from any allocation. Its members are compiled once,
// in the library.
class EOutOfMemory : public Exception, public std::bad_alloc {
public:
    EOutOfMemory();
    ~EOutOfMemory() override;
    EOutOfMemory(const EOutOfMemory&) = default;
    EOutOfMemory(EOutOfMemory&&) noexcept = default;
    EOutOfMemory& operator=(const EOutOfMemory&) = default;
    EOutOfMemory& operator=(EOutOfMemory&&) noexcept = default;

    const char* ClassName() const override { return "EOutOfMemory"; }
    const char* what() const noexcept override { return Exception::what(); }
};

class ERegistryException : public TStandardError<Exception> {
public:
    using TStandardError::TStandardError;
    const char* ClassName() const override { return "ERegistryException"; }
};

// A component class asked for by name that is not registered.
class EClassNotFound : public TStandardError<Exception> {
public:
    using TStandardError::TStandardError;
    const char* ClassName() const override { return "EClassNotFound"; }
};

// A layout that cannot be read: bad syntax, or an unknown property, field or
// method. The message names the thing.
class EReadError : public TStandardError<Exception> {
public:
    using TStandardError::TStandardError;
    const char* ClassName() const override { return "EReadError"; }
};

// A resource the program does not hold (a form's layout).
class EResNotFound : public TStandardError<Exception> {
public:
    using TStandardError::TStandardError;
    const char* ClassName() const override { return "EResNotFound"; }
};

// The clipboard stayed taken by another program.
class EClipboardException : public TStandardError<Exception> {
public:
    using TStandardError::TStandardError;
    const char* ClassName() const override { return "EClipboardException"; }
};

// Text that does not convert to the value asked for.
class EConvertError : public TStandardError<Exception> {
public:
    using TStandardError::TStandardError;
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
// error classes: anything else thrown becomes an EPlainError with its text.
// Call it only inside a catch block.
void WithCurrentException(const std::function<void(const Exception&)>& handle);

// Makes every failed allocation of operator new raise EOutOfMemory.
void InstallOutOfMemoryHandler();

} // namespace hostprobe
