#pragma once
// TModuleObject: a global object of the class library (Application, Screen)
// that a module creates when the program's modules are initialised and
// destroys when they are finalised. Used outside that time, it says so, and
// what to do, and ends the program, where a null pointer would fault.

#include <memory>

namespace hostprobe {

// Reports `name` used while it does not exist (in a message box, or on
// standard error when there is one) and ends the process with exit code 1.
[[noreturn]] void ReportMissingModuleObject(const char* name) noexcept;

template <class T> class TModuleObject {
public:
    explicit constexpr TModuleObject(const char* name) noexcept : FName(name) {}
    TModuleObject(const TModuleObject&) = delete;
    TModuleObject& operator=(const TModuleObject&) = delete;

    T* operator->() const { return Existing(); }
    T& operator*() const { return *Existing(); }
    // The object, or null outside its module's lifetime.
    T* Get() const noexcept { return FObject.get(); }
    operator T*() const noexcept { return FObject.get(); }

    // For the module that owns it.
    void Reset(std::unique_ptr<T> object = nullptr) noexcept { FObject = std::move(object); }

private:
    T* Existing() const {
        if (!FObject)
            ReportMissingModuleObject(FName);
        return FObject.get();
    }

    const char* FName;
    std::unique_ptr<T> FObject;
};

} // namespace hostprobe
