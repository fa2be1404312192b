#pragma once
// System calls for tests: each call goes to the real system and is recorded,
// unless the test has put a replacement in place for it.
#include "SystemCalls.h"

#include <functional>
#include <string>
#include <vector>

class RecordingSystemCalls : public hostprobe::SystemCalls {
public:
    RecordingSystemCalls() : FInstalled(*this) {}

    // The calls made so far, by name, in order ("RegOpenKeyEx" records its subkey
    // as "RegOpenKeyEx <subkey>", "RegQueryValueEx" its value name); the
    // UTF-16 calls end in W ("GetComputerNameW", "RegQueryValueExW <name>").
    std::vector<std::string> Calls;
    // The access asked for by each RegOpenKeyEx.
    std::vector<REGSAM> OpenAccess;
    int OpenKeys = 0; // opened and not yet closed

    std::function<BOOL(LPSTR, LPDWORD)> ComputerName;
    std::function<BOOL(LPSTR, LPDWORD)> UserName;
    std::function<UINT(LPSTR, UINT)> SystemDirectory;
    std::function<UINT(LPSTR, UINT)> WindowsDirectory;
    std::function<BOOL(OSVERSIONINFOA*)> VersionEx;
    // Called for every RegQueryValueEx; the last argument is the call's number
    // for that value name, counting from 1.
    std::function<LONG(HKEY, LPCSTR, LPDWORD, LPBYTE, LPDWORD, int)> QueryValue;
    // The same for every RegQueryValueExW (numbered apart from the ANSI calls).
    std::function<LONG(HKEY, LPCWSTR, LPDWORD, LPBYTE, LPDWORD, int)> QueryValueW;
    std::function<bool()> Wow64;

    BOOL ReadComputerName(LPSTR buffer, LPDWORD size) override;
    BOOL ReadUserName(LPSTR buffer, LPDWORD size) override;
    UINT ReadSystemDirectory(LPSTR buffer, UINT size) override;
    UINT ReadWindowsDirectory(LPSTR buffer, UINT size) override;
    BOOL ReadVersion(OSVERSIONINFOA* info) override;
    BOOL ReadComputerNameW(LPWSTR buffer, LPDWORD size) override;
    BOOL ReadUserNameW(LPWSTR buffer, LPDWORD size) override;
    UINT ReadSystemDirectoryW(LPWSTR buffer, UINT size) override;
    UINT ReadWindowsDirectoryW(LPWSTR buffer, UINT size) override;
    BOOL ReadVersionW(OSVERSIONINFOW* info) override;
    LONG OpenRegistryKey(HKEY key, LPCSTR subKey, DWORD options, REGSAM access,
                         PHKEY result) override;
    LONG ReadRegistryValue(HKEY key, LPCSTR valueName, LPDWORD type, LPBYTE data,
                           LPDWORD size) override;
    LONG ReadRegistryValueW(HKEY key, LPCWSTR valueName, LPDWORD type, LPBYTE data,
                            LPDWORD size) override;
    LONG CloseRegistryKey(HKEY key) override;
    bool IsWow64() override;

private:
    int CountQuery(const std::string& call);

    hostprobe::ScopedSystemCalls FInstalled;
    std::vector<std::pair<std::string, int>> FQueryCounts;
};
