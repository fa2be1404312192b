#include "RecordingSystemCalls.h"

using namespace hostprobe;

BOOL RecordingSystemCalls::ReadComputerName(LPSTR buffer, LPDWORD size) {
    Calls.push_back("GetComputerName");
    return ComputerName ? ComputerName(buffer, size) : SystemCalls::ReadComputerName(buffer, size);
}

BOOL RecordingSystemCalls::ReadUserName(LPSTR buffer, LPDWORD size) {
    Calls.push_back("GetUserName");
    return UserName ? UserName(buffer, size) : SystemCalls::ReadUserName(buffer, size);
}

UINT RecordingSystemCalls::ReadSystemDirectory(LPSTR buffer, UINT size) {
    Calls.push_back("GetSystemDirectory");
    return SystemDirectory ? SystemDirectory(buffer, size)
                           : SystemCalls::ReadSystemDirectory(buffer, size);
}

UINT RecordingSystemCalls::ReadWindowsDirectory(LPSTR buffer, UINT size) {
    Calls.push_back("GetWindowsDirectory");
    return WindowsDirectory ? WindowsDirectory(buffer, size)
                            : SystemCalls::ReadWindowsDirectory(buffer, size);
}

BOOL RecordingSystemCalls::ReadVersion(OSVERSIONINFOA* info) {
    Calls.push_back("GetVersionEx");
    return VersionEx ? VersionEx(info) : SystemCalls::ReadVersion(info);
}

LONG RecordingSystemCalls::OpenRegistryKey(HKEY key, LPCSTR subKey, DWORD options, REGSAM access,
                                           PHKEY result) {
    Calls.push_back(std::string("RegOpenKeyEx ") + subKey);
    OpenAccess.push_back(access);
    const LONG status = SystemCalls::OpenRegistryKey(key, subKey, options, access, result);
    if (status == ERROR_SUCCESS)
        ++OpenKeys;
    return status;
}

LONG RecordingSystemCalls::ReadRegistryValue(HKEY key, LPCSTR valueName, LPDWORD type, LPBYTE data,
                                             LPDWORD size) {
    Calls.push_back(std::string("RegQueryValueEx ") + valueName);
    int number = 1;
    bool counted = false;
    for (auto& entry : FQueryCounts)
        if (entry.first == valueName) {
            number = ++entry.second;
            counted = true;
        }
    if (!counted)
        FQueryCounts.emplace_back(valueName, 1);
    return QueryValue ? QueryValue(key, valueName, type, data, size, number)
                      : SystemCalls::ReadRegistryValue(key, valueName, type, data, size);
}

LONG RecordingSystemCalls::CloseRegistryKey(HKEY key) {
    Calls.push_back("RegCloseKey");
    --OpenKeys;
    return SystemCalls::CloseRegistryKey(key);
}

bool RecordingSystemCalls::IsWow64() {
    return Wow64 ? Wow64() : SystemCalls::IsWow64();
}
