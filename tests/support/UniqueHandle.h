#pragma once
// Owns a kernel handle (process, thread, pipe, file, event, ...) and closes it
// once. Both of the system's "no handle" values, null and
// INVALID_HANDLE_VALUE, count as empty.
#include <windows.h>

#include <utility>

class UniqueHandle {
public:
    UniqueHandle() = default;
    explicit UniqueHandle(HANDLE handle) : FHandle(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    UniqueHandle(UniqueHandle&& other) noexcept : FHandle(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other)
            reset(other.release());
        return *this;
    }

    HANDLE get() const { return FHandle; }
    explicit operator bool() const { return FHandle != nullptr && FHandle != INVALID_HANDLE_VALUE; }
    HANDLE release() { return std::exchange(FHandle, nullptr); }
    void reset(HANDLE handle = nullptr) {
        if (*this)
            CloseHandle(FHandle);
        FHandle = handle;
    }

private:
    HANDLE FHandle = nullptr;
};
