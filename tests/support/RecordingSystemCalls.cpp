/*
 * Stands between the code under test and the system. Each override except IsWow64 first adds an
 * entry to Calls, then hands over to the test's replacement if one is set, or else to the base
 * class. The UTF-16 name, folder and version calls and the opening and closing of keys take no
 * replacement and go to the base class. Nothing here locks, so calls must not come from several
 * threads at once.
 */
#include "RecordingSystemCalls.h"

using namespace hostprobe;

BOOL RecordingSystemCalls::ReadComputerName(LPSTR buffer, LPDWORD size) {
    Calls.push_back("GetComputerName");
    // The base class is named outright; a plain call would come back to this override without end.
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
    // Noted before the key is opened, so failed attempts are listed too. OpenKeys below grows on
    // success alone, because a failed open leaves nothing to close.
    OpenAccess.push_back(access);
    const LONG status = SystemCalls::OpenRegistryKey(key, subKey, options, access, result);
    if (status == ERROR_SUCCESS)
        ++OpenKeys;
    return status;
}

BOOL RecordingSystemCalls::ReadComputerNameW(LPWSTR buffer, LPDWORD size) {
    Calls.push_back("GetComputerNameW");
    return SystemCalls::ReadComputerNameW(buffer, size);
}

BOOL RecordingSystemCalls::ReadUserNameW(LPWSTR buffer, LPDWORD size) {
    Calls.push_back("GetUserNameW");
    return SystemCalls::ReadUserNameW(buffer, size);
}

UINT RecordingSystemCalls::ReadSystemDirectoryW(LPWSTR buffer, UINT size) {
    Calls.push_back("GetSystemDirectoryW");
    return SystemCalls::ReadSystemDirectoryW(buffer, size);
}

UINT RecordingSystemCalls::ReadWindowsDirectoryW(LPWSTR buffer, UINT size) {
    Calls.push_back("GetWindowsDirectoryW");
    return SystemCalls::ReadWindowsDirectoryW(buffer, size);
}

BOOL RecordingSystemCalls::ReadVersionW(OSVERSIONINFOW* info) {
    Calls.push_back("GetVersionExW");
    return SystemCalls::ReadVersionW(info);
}

// The call's number among the calls recorded as `call`, counting from 1.
int RecordingSystemCalls::CountQuery(const std::string& call) {
    // The "W" in the wide calls' text keeps their counts apart from the ANSI ones. A first query
    // of a name adds an entry and gives 1, the next one gives 2.
    for (auto& entry : FQueryCounts)
        if (entry.first == call)
            return ++entry.second;
    FQueryCounts.emplace_back(call, 1);
    return 1;
}

LONG RecordingSystemCalls::ReadRegistryValue(HKEY key, LPCSTR valueName, LPDWORD type, LPBYTE data,
                                             LPDWORD size) {
    const std::string call = std::string("RegQueryValueEx ") + valueName;
    Calls.push_back(call);
    // Counted even without a replacement, so one set later sees the true number. With it a
    // replacement can answer the first query of a value differently from the second.
    const int number = CountQuery(call);
    return QueryValue ? QueryValue(key, valueName, type, data, size, number)
                      : SystemCalls::ReadRegistryValue(key, valueName, type, data, size);
}

LONG RecordingSystemCalls::ReadRegistryValueW(HKEY key, LPCWSTR valueName, LPDWORD type,
                                              LPBYTE data, LPDWORD size) {
    std::string call = "RegQueryValueExW ";
    for (const wchar_t* c = valueName; *c; ++c) // the value names here are ASCII
        call += static_cast<char>(*c);
    Calls.push_back(call);
    const int number = CountQuery(call);
    return QueryValueW ? QueryValueW(key, valueName, type, data, size, number)
                       : SystemCalls::ReadRegistryValueW(key, valueName, type, data, size);
}

LONG RecordingSystemCalls::CloseRegistryKey(HKEY key) {
    Calls.push_back("RegCloseKey");
    // Lowered whatever the close returns, so a key closed twice takes the count below the true
    // number.
    --OpenKeys;
    return SystemCalls::CloseRegistryKey(key);
}

bool RecordingSystemCalls::IsWow64() {
    // Leaves no entry in Calls, so a test comparing the whole list does not see this question.
    return Wow64 ? Wow64() : SystemCalls::IsWow64();
}
