#pragma once
// The operating-system calls that Hostprobe's facts and the registry accessor
// make, behind one narrow interface: the seam. Programs make the real calls; a
// test installs a replacement for the failures the system cannot be made to
// produce, and sees every call.
//
// The calls come as the ANSI calls (the component, the registry accessor)
// and as the UTF-16 (W) calls (hostprobe.dll, the console program);
// CharacterCalls.h picks one by character type.

#include <windows.h>

namespace hostprobe {

class SystemCalls {
public:
    virtual ~SystemCalls() = default;

    virtual BOOL ReadComputerName(LPSTR buffer, LPDWORD size) {
        return ::GetComputerNameA(buffer, size);
    }
    virtual BOOL ReadUserName(LPSTR buffer, LPDWORD size) { return ::GetUserNameA(buffer, size); }
    virtual UINT ReadSystemDirectory(LPSTR buffer, UINT size) {
        return ::GetSystemDirectoryA(buffer, size);
    }
    virtual UINT ReadWindowsDirectory(LPSTR buffer, UINT size) {
        return ::GetWindowsDirectoryA(buffer, size);
    }
#if defined(_MSC_VER)
#pragma warning(push)
#pragma warning(disable : 4996) // GetVersionEx is deprecated but is exactly what is reported
#endif
    virtual BOOL ReadVersion(OSVERSIONINFOA* info) {
        return ::GetVersionExA(info);
    }
    virtual BOOL ReadVersionW(OSVERSIONINFOW* info) {
        return ::GetVersionExW(info);
    }
#if defined(_MSC_VER)
#pragma warning(pop)
#endif
    virtual BOOL ReadComputerNameW(LPWSTR buffer, LPDWORD size) {
        return ::GetComputerNameW(buffer, size);
    }
    virtual BOOL ReadUserNameW(LPWSTR buffer, LPDWORD size) {
        return ::GetUserNameW(buffer, size);
    }
    virtual UINT ReadSystemDirectoryW(LPWSTR buffer, UINT size) {
        return ::GetSystemDirectoryW(buffer, size);
    }
    virtual UINT ReadWindowsDirectoryW(LPWSTR buffer, UINT size) {
        return ::GetWindowsDirectoryW(buffer, size);
    }

    virtual LONG OpenRegistryKey(HKEY key, LPCSTR subKey, DWORD options, REGSAM access,
                                 PHKEY result) {
        return ::RegOpenKeyExA(key, subKey, options, access, result);
    }
    virtual LONG ReadRegistryValue(HKEY key, LPCSTR valueName, LPDWORD type, LPBYTE data,
                                   LPDWORD size) {
        return ::RegQueryValueExA(key, valueName, nullptr, type, data, size);
    }
    virtual LONG ReadRegistryValueW(HKEY key, LPCWSTR valueName, LPDWORD type, LPBYTE data,
                                    LPDWORD size) {
        return ::RegQueryValueExW(key, valueName, nullptr, type, data, size);
    }
    virtual LONG CloseRegistryKey(HKEY key) {
        return ::RegCloseKey(key);
    }

    // TRUE when this 32-bit process runs on 64-bit Windows.
    virtual bool IsWow64() {
        // IsWow64Process is missing on older Windows: looked up at run time.
        using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
        const HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
        if (!kernel)
            return false;
        const auto isWow64Process = reinterpret_cast<IsWow64ProcessFn>(
            reinterpret_cast<void*>(::GetProcAddress(kernel, "IsWow64Process")));
        BOOL wow64 = FALSE;
        return isWow64Process && isWow64Process(::GetCurrentProcess(), &wow64) && wow64;
    }
};

namespace system_calls {
// The real calls, and the ones a test has installed in their place (null for
// none). Only a test sets them, so any thread may read them while facts are
// read.
inline SystemCalls gReal;
inline SystemCalls* gInstalled = nullptr;
} // namespace system_calls

// The calls in force: the real ones unless a test has installed others.
inline SystemCalls& System() {
    return system_calls::gInstalled ? *system_calls::gInstalled : system_calls::gReal;
}

// Installs `calls` for the lifetime of this object, then restores the previous ones.
class ScopedSystemCalls {
public:
    explicit ScopedSystemCalls(SystemCalls& calls) : FPrevious(system_calls::gInstalled) {
        system_calls::gInstalled = &calls;
    }
    ~ScopedSystemCalls() { system_calls::gInstalled = FPrevious; }
    ScopedSystemCalls(const ScopedSystemCalls&) = delete;
    ScopedSystemCalls& operator=(const ScopedSystemCalls&) = delete;

private:
    SystemCalls* FPrevious;
};

} // namespace hostprobe
