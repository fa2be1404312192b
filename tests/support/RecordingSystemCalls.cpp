#include "RecordingSystemCalls.h"

BOOL RecordingSystemCalls::GetComputerName(LPSTR buffer, LPDWORD size) {
    Calls.push_back("GetComputerName");
    return ComputerName ? ComputerName(buffer, size) : SystemCalls::GetComputerName(buffer, size);
}

BOOL RecordingSystemCalls::GetUserName(LPSTR buffer, LPDWORD size) {
    Calls.push_back("GetUserName");
    return UserName ? UserName(buffer, size) : SystemCalls::GetUserName(buffer, size);
}

UINT RecordingSystemCalls::GetSystemDirectory(LPSTR buffer, UINT size) {
    Calls.push_back("GetSystemDirectory");
    return SystemDirectory ? SystemDirectory(buffer, size)
                           : SystemCalls::GetSystemDirectory(buffer, size);
}

UINT RecordingSystemCalls::GetWindowsDirectory(LPSTR buffer, UINT size) {
    Calls.push_back("GetWindowsDirectory");
    return WindowsDirectory ? WindowsDirectory(buffer, size)
                            : SystemCalls::GetWindowsDirectory(buffer, size);
}

BOOL RecordingSystemCalls::GetVersionEx(OSVERSIONINFOA* info) {
    Calls.push_back("GetVersionEx");
    return VersionEx ? VersionEx(info) : SystemCalls::GetVersionEx(info);
}

LONG RecordingSystemCalls::RegOpenKeyEx(HKEY key, LPCSTR subKey, DWORD options, REGSAM access,
                                        PHKEY result) {
    Calls.push_back(Text("RegOpenKeyEx ") + subKey);
    OpenAccess.push_back(access);
    const LONG status = SystemCalls::RegOpenKeyEx(key, subKey, options, access, result);
    if (status == ERROR_SUCCESS)
        ++OpenKeys;
    return status;
}

LONG RecordingSystemCalls::RegQueryValueEx(HKEY key, LPCSTR valueName, LPDWORD type, LPBYTE data,
                                           LPDWORD size) {
    Calls.push_back(Text("RegQueryValueEx ") + valueName);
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
                      : SystemCalls::RegQueryValueEx(key, valueName, type, data, size);
}

LONG RecordingSystemCalls::RegCloseKey(HKEY key) {
    Calls.push_back("RegCloseKey");
    --OpenKeys;
    return SystemCalls::RegCloseKey(key);
}

bool RecordingSystemCalls::IsWow64() {
    return Wow64 ? Wow64() : SystemCalls::IsWow64();
}
