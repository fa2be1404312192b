/*
 * Answers system calls with a test's replacements, or passes them to the real system through the
 * base class. Except for IsWow64, each override first adds its name to Calls, so failed calls show
 * up there too. The registry overrides keep further state: the access asked for, the balance of
 * opened and closed keys, and a number for each query of a value. AnswerRegistration sets OpenKey,
 * QueryValue and CloseKey together, as the three share one made-up handle.
 */
#include "StandInSystem.h"

#include <algorithm>

using namespace hostprobe;

namespace {
// The key AnswerRegistration's calls open: no handle the system gives.
const HKEY kRegistrationKey = reinterpret_cast<HKEY>(static_cast<ULONG_PTR>(0x5EED));
// Both writes and recognises the entries for opened keys, so the trailing space matters. It is an
// array so that sizeof gives its length: 13 characters and the NUL.
constexpr char kOpenCall[] = "RegOpenKeyEx ";
} // namespace

std::vector<std::string> StandInSystem::OpenedKeys() const {
    std::vector<std::string> keys;
    for (const std::string& call : Calls)
        if (call.rfind(kOpenCall, 0) == 0)
            keys.push_back(call.substr(sizeof kOpenCall - 1));
    return keys;
}

// Replaces whatever OpenKey, QueryValue and CloseKey held before; QueryValueW is left as it was.
void StandInSystem::AnswerRegistration(std::map<std::string, RegistryData> values) {
    OpenKey = [](HKEY, LPCSTR, DWORD, REGSAM, PHKEY result) {
        *result = kRegistrationKey;
        return LONG{ERROR_SUCCESS};
    };
    // The map moves into the function object and lives as long as QueryValue holds it.
    QueryValue = [values = std::move(values)](HKEY key, LPCSTR name, LPDWORD type, LPBYTE data,
                                              LPDWORD size, int) -> LONG {
        if (key != kRegistrationKey)
            return ERROR_INVALID_HANDLE;
        // Names must match exactly here, whereas the real registry ignores case.
        const auto found = values.find(name);
        if (found == values.end())
            return ERROR_FILE_NOT_FOUND;
        const std::vector<BYTE>& bytes = found->second.bytes;
        if (type)
            *type = found->second.type;
        // A null `data` asks for the size only. "Anna" with its NUL is 5 bytes: a buffer of 4 gets
        // ERROR_MORE_DATA and no bytes, a buffer of 5 gets them all.
        if (data) {
            if (*size < bytes.size())
                return ERROR_MORE_DATA;
            std::copy(bytes.begin(), bytes.end(), data);
        }
        *size = static_cast<DWORD>(bytes.size());
        return ERROR_SUCCESS;
    };
    CloseKey = [](HKEY key) -> LONG {
        return key == kRegistrationKey ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
    };
}

void StandInSystem::AnswerRegistration(const std::string& owner, const std::string& organization) {
    // Empty text still makes a value that exists, holding just a NUL; to have a value missing,
    // leave it out of the map given to the other overload.
    AnswerRegistration(
        {{"RegisteredOwner", Sz(owner)}, {"RegisteredOrganization", Sz(organization)}});
}

BOOL StandInSystem::ReadComputerName(LPSTR buffer, LPDWORD size) {
    Calls.push_back("GetComputerName");
    // The base class is named explicitly because a plain call would be virtual and come back here
    // without end. The overrides below do the same.
    return ComputerName ? ComputerName(buffer, size) : SystemCalls::ReadComputerName(buffer, size);
}

BOOL StandInSystem::ReadUserName(LPSTR buffer, LPDWORD size) {
    Calls.push_back("GetUserName");
    return UserName ? UserName(buffer, size) : SystemCalls::ReadUserName(buffer, size);
}

UINT StandInSystem::ReadSystemDirectory(LPSTR buffer, UINT size) {
    Calls.push_back("GetSystemDirectory");
    return SystemDirectory ? SystemDirectory(buffer, size)
                           : SystemCalls::ReadSystemDirectory(buffer, size);
}

UINT StandInSystem::ReadWindowsDirectory(LPSTR buffer, UINT size) {
    Calls.push_back("GetWindowsDirectory");
    return WindowsDirectory ? WindowsDirectory(buffer, size)
                            : SystemCalls::ReadWindowsDirectory(buffer, size);
}

BOOL StandInSystem::ReadVersion(OSVERSIONINFOA* info) {
    Calls.push_back("GetVersionEx");
    return VersionEx ? VersionEx(info) : SystemCalls::ReadVersion(info);
}

// The W calls have replacements of their own: setting ComputerName alone leaves this one going to
// the real system.
BOOL StandInSystem::ReadComputerNameW(LPWSTR buffer, LPDWORD size) {
    Calls.push_back("GetComputerNameW");
    return ComputerNameW ? ComputerNameW(buffer, size)
                         : SystemCalls::ReadComputerNameW(buffer, size);
}

BOOL StandInSystem::ReadUserNameW(LPWSTR buffer, LPDWORD size) {
    Calls.push_back("GetUserNameW");
    return UserNameW ? UserNameW(buffer, size) : SystemCalls::ReadUserNameW(buffer, size);
}

UINT StandInSystem::ReadSystemDirectoryW(LPWSTR buffer, UINT size) {
    Calls.push_back("GetSystemDirectoryW");
    return SystemDirectoryW ? SystemDirectoryW(buffer, size)
                            : SystemCalls::ReadSystemDirectoryW(buffer, size);
}

UINT StandInSystem::ReadWindowsDirectoryW(LPWSTR buffer, UINT size) {
    Calls.push_back("GetWindowsDirectoryW");
    return WindowsDirectoryW ? WindowsDirectoryW(buffer, size)
                             : SystemCalls::ReadWindowsDirectoryW(buffer, size);
}

BOOL StandInSystem::ReadVersionW(OSVERSIONINFOW* info) {
    Calls.push_back("GetVersionExW");
    return VersionExW ? VersionExW(info) : SystemCalls::ReadVersionW(info);
}

LONG StandInSystem::OpenRegistryKey(HKEY key, LPCSTR subKey, DWORD options, REGSAM access,
                                    PHKEY result) {
    Calls.push_back(kOpenCall + std::string(subKey));
    // Added together with the entry in Calls, so the access at an index belongs to the subkey at
    // that index in OpenedKeys().
    OpenAccess.push_back(access);
    const LONG status = OpenKey
                            ? OpenKey(key, subKey, options, access, result)
                            : SystemCalls::OpenRegistryKey(key, subKey, options, access, result);
    // A failed open gives no key to close, so it isn't counted.
    if (status == ERROR_SUCCESS)
        ++OpenKeys;
    return status;
}

// The call's number among the calls recorded as `call`, counting from 1.
int StandInSystem::CountQuery(const std::string& call) {
    // The key is the whole recorded text, so "RegQueryValueEx X" and "RegQueryValueExW X" count
    // separately. Clearing Calls doesn't restart the numbers.
    for (auto& entry : FQueryCounts)
        if (entry.first == call)
            return ++entry.second;
    FQueryCounts.emplace_back(call, 1);
    return 1;
}

LONG StandInSystem::ReadRegistryValue(HKEY key, LPCSTR valueName, LPDWORD type, LPBYTE data,
                                      LPDWORD size) {
    const std::string call = std::string("RegQueryValueEx ") + valueName;
    Calls.push_back(call);
    // Counted even without a replacement, so one set later sees the numbering go on. The number
    // lets a replacement answer a size query (1) and the data query after it (2) differently.
    const int number = CountQuery(call);
    return QueryValue ? QueryValue(key, valueName, type, data, size, number)
                      : SystemCalls::ReadRegistryValue(key, valueName, type, data, size);
}

LONG StandInSystem::ReadRegistryValueW(HKEY key, LPCWSTR valueName, LPDWORD type, LPBYTE data,
                                       LPDWORD size) {
    std::string call = "RegQueryValueExW ";
    for (const wchar_t* c = valueName; *c; ++c) // the value names here are ASCII
        call += static_cast<char>(*c);
    Calls.push_back(call);
    const int number = CountQuery(call);
    return QueryValueW ? QueryValueW(key, valueName, type, data, size, number)
                       : SystemCalls::ReadRegistryValueW(key, valueName, type, data, size);
}

LONG StandInSystem::CloseRegistryKey(HKEY key) {
    Calls.push_back("RegCloseKey");
    // Counts the close whatever its answer; a negative total means more closes than successful
    // opens.
    --OpenKeys;
    return CloseKey ? CloseKey(key) : SystemCalls::CloseRegistryKey(key);
}

bool StandInSystem::IsWow64() {
    return Wow64 ? Wow64() : SystemCalls::IsWow64();
}
