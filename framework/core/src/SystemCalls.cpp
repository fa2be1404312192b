/*
 * Forwards calls to Windows, in ANSI and UTF-16 variants, and picks the object through which
 * callers reach them. System() returns the object that a ScopedSystemCalls has put in place, or
 * else one shared default. The forwarding methods hand back the system's result unchanged, so
 * failures and buffer sizes are the caller's to handle.
 */
#include "SystemCalls.h"

namespace hostprobe {

BOOL SystemCalls::ReadComputerName(LPSTR buffer, LPDWORD size) {
    return ::GetComputerNameA(buffer, size);
}

BOOL SystemCalls::ReadUserName(LPSTR buffer, LPDWORD size) {
    return ::GetUserNameA(buffer, size);
}

UINT SystemCalls::ReadSystemDirectory(LPSTR buffer, UINT size) {
    return ::GetSystemDirectoryA(buffer, size);
}

UINT SystemCalls::ReadWindowsDirectory(LPSTR buffer, UINT size) {
    return ::GetWindowsDirectoryA(buffer, size);
}

#if defined(_MSC_VER)
#pragma warning(push)
#pragma warning(disable : 4996) // GetVersionExA is deprecated but is exactly what we report
#endif
BOOL SystemCalls::ReadVersion(OSVERSIONINFOA* info) {
    return ::GetVersionExA(info);
}

BOOL SystemCalls::ReadComputerNameW(LPWSTR buffer, LPDWORD size) {
    return ::GetComputerNameW(buffer, size);
}

BOOL SystemCalls::ReadUserNameW(LPWSTR buffer, LPDWORD size) {
    return ::GetUserNameW(buffer, size);
}

UINT SystemCalls::ReadSystemDirectoryW(LPWSTR buffer, UINT size) {
    return ::GetSystemDirectoryW(buffer, size);
}

UINT SystemCalls::ReadWindowsDirectoryW(LPWSTR buffer, UINT size) {
    return ::GetWindowsDirectoryW(buffer, size);
}

BOOL SystemCalls::ReadVersionW(OSVERSIONINFOW* info) {
    return ::GetVersionExW(info);
}
#if defined(_MSC_VER)
#pragma warning(pop)
#endif

LONG SystemCalls::OpenRegistryKey(HKEY key, LPCSTR subKey, DWORD options, REGSAM access,
                                  PHKEY result) {
    return ::RegOpenKeyExA(key, subKey, options, access, result);
}

LONG SystemCalls::ReadRegistryValue(HKEY key, LPCSTR valueName, LPDWORD type, LPBYTE data,
                                    LPDWORD size) {
    // The nullptr is the reserved parameter. Null data asks for the size alone, as
    // ReadRegistryText does first; the size is in bytes, in the UTF-16 variant too.
    return ::RegQueryValueExA(key, valueName, nullptr, type, data, size);
}

LONG SystemCalls::ReadRegistryValueW(HKEY key, LPCWSTR valueName, LPDWORD type, LPBYTE data,
                                     LPDWORD size) {
    return ::RegQueryValueExW(key, valueName, nullptr, type, data, size);
}

LONG SystemCalls::CloseRegistryKey(HKEY key) {
    return ::RegCloseKey(key);
}

bool SystemCalls::IsWow64() {
    // IsWow64Process is missing on older Windows: look it up at run time.
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    const HMODULE kernel = ::GetModuleHandleA("kernel32.dll");
    if (!kernel)
        return false;
    const auto isWow64Process = reinterpret_cast<IsWow64ProcessFn>(
        reinterpret_cast<void*>(::GetProcAddress(kernel, "IsWow64Process")));
    BOOL wow64 = FALSE;
    // True only when the function exists, the call succeeds and it reports WoW64; a Windows
    // without the function therefore answers false.
    return isWow64Process && isWow64Process(::GetCurrentProcess(), &wow64) && wow64;
}

namespace {
SystemCalls& RealCalls() {
    // Built on first use, so System() also works while other files' static objects are being
    // initialised.
    static SystemCalls real;
    return real;
}
SystemCalls* gCurrent = nullptr;
} // namespace

SystemCalls& System() {
    // A null gCurrent means that no replacement is in place.
    return gCurrent ? *gCurrent : RealCalls();
}

// The previous object is kept, so scopes can nest if they end in reverse order. Only the address
// of `calls` is stored: it must outlive the scope.
ScopedSystemCalls::ScopedSystemCalls(SystemCalls& calls) : FPrevious(gCurrent) {
    gCurrent = &calls;
}

ScopedSystemCalls::~ScopedSystemCalls() {
    gCurrent = FPrevious;
}

} // namespace hostprobe
