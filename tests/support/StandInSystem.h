#pragma once
// The tests' stand-in for the system calls (SystemCalls.h). It installs
// itself for its lifetime and records every call; each call is answered by
// the replacement the test has given for it, or else by the real system.
#include "RegistryFixtures.h"
#include <hostprobe/system/SystemCalls.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

class StandInSystem : public hostprobe::SystemCalls {
public:
    StandInSystem() : FInstalled(*this) {}
    StandInSystem(const StandInSystem&) = delete;
    StandInSystem& operator=(const StandInSystem&) = delete;

    // The calls made so far, by name, in order ("RegOpenKeyEx" records its subkey
    // as "RegOpenKeyEx <subkey>", "RegQueryValueEx" its value name); the
    // UTF-16 calls end in W ("GetComputerNameW", "RegQueryValueExW <name>").
    std::vector<std::string> Calls;
    // The access asked for by each RegOpenKeyEx, and the subkeys, in order.
    std::vector<REGSAM> OpenAccess;
    std::vector<std::string> OpenedKeys() const;
    int OpenKeys = 0; // opened and not yet closed

    // The replacements; a call without one goes to the real system.
    std::function<BOOL(LPSTR, LPDWORD)> ComputerName;
    std::function<BOOL(LPSTR, LPDWORD)> UserName;
    std::function<UINT(LPSTR, UINT)> SystemDirectory;
    std::function<UINT(LPSTR, UINT)> WindowsDirectory;
    std::function<BOOL(OSVERSIONINFOA*)> VersionEx;
    std::function<BOOL(LPWSTR, LPDWORD)> ComputerNameW;
    std::function<BOOL(LPWSTR, LPDWORD)> UserNameW;
    std::function<UINT(LPWSTR, UINT)> SystemDirectoryW;
    std::function<UINT(LPWSTR, UINT)> WindowsDirectoryW;
    std::function<BOOL(OSVERSIONINFOW*)> VersionExW;
    std::function<LONG(HKEY, LPCSTR, DWORD, REGSAM, PHKEY)> OpenKey;
    // Called for every RegQueryValueEx; the last argument is the call's number
    // for that value name, counting from 1.
    std::function<LONG(HKEY, LPCSTR, LPDWORD, LPBYTE, LPDWORD, int)> QueryValue;
    // The same for every RegQueryValueExW (numbered apart from the ANSI calls).
    std::function<LONG(HKEY, LPCWSTR, LPDWORD, LPBYTE, LPDWORD, int)> QueryValueW;
    std::function<LONG(HKEY)> CloseKey;
    std::function<bool()> Wow64;

    // Answers the ANSI registry calls from `values` alone (value name to its
    // data): any key opens, and holds exactly these values.
    void AnswerRegistration(std::map<std::string, RegistryData> values);
    // The same for the owner's and the organization's text.
    void AnswerRegistration(const std::string& owner, const std::string& organization);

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
