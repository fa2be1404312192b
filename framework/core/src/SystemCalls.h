#pragma once
// The operating-system calls of the registry accessor and the component, behind
// one narrow interface. The program uses the real calls; a test may install a
// replacement for the few failures the system cannot be made to produce.
//
// The calls come as the ANSI calls the component makes and as the UTF-16
// (W) calls hostprobe.dll makes; CharacterCalls.h picks one by character type.

#include <windows.h>

namespace hostprobe {

class SystemCalls {
public:
    virtual ~SystemCalls() = default;

    virtual BOOL ReadComputerName(LPSTR buffer, LPDWORD size);
    virtual BOOL ReadUserName(LPSTR buffer, LPDWORD size);
    virtual UINT ReadSystemDirectory(LPSTR buffer, UINT size);
    virtual UINT ReadWindowsDirectory(LPSTR buffer, UINT size);
    virtual BOOL ReadVersion(OSVERSIONINFOA* info);
    virtual BOOL ReadComputerNameW(LPWSTR buffer, LPDWORD size);
    virtual BOOL ReadUserNameW(LPWSTR buffer, LPDWORD size);
    virtual UINT ReadSystemDirectoryW(LPWSTR buffer, UINT size);
    virtual UINT ReadWindowsDirectoryW(LPWSTR buffer, UINT size);
    virtual BOOL ReadVersionW(OSVERSIONINFOW* info);

    virtual LONG OpenRegistryKey(HKEY key, LPCSTR subKey, DWORD options, REGSAM access,
                                 PHKEY result);
    virtual LONG ReadRegistryValue(HKEY key, LPCSTR valueName, LPDWORD type, LPBYTE data,
                                   LPDWORD size);
    virtual LONG ReadRegistryValueW(HKEY key, LPCWSTR valueName, LPDWORD type, LPBYTE data,
                                    LPDWORD size);
    virtual LONG CloseRegistryKey(HKEY key);
    // TRUE when this 32-bit process runs on 64-bit Windows.
    virtual bool IsWow64();
};

// The calls in force: the real ones unless a test has installed others. Only
// a test sets them, so any thread may call this while facts are read.
SystemCalls& System();

// Installs `calls` for the lifetime of this object, then restores the previous ones.
class ScopedSystemCalls {
public:
    explicit ScopedSystemCalls(SystemCalls& calls);
    ~ScopedSystemCalls();
    ScopedSystemCalls(const ScopedSystemCalls&) = delete;
    ScopedSystemCalls& operator=(const ScopedSystemCalls&) = delete;

private:
    SystemCalls* FPrevious;
};

} // namespace hostprobe
