/*
 * Asks Windows directly for names, directories, version and registration, once through the ANSI
 * calls and once through the UTF-16 ones. A failed call gives an empty string, so callers can't
 * tell it from an empty value. The registration functions first query the version, since the
 * platform decides which key they read through RegistryFixtures.
 */
#include "SystemFacts.h"

#include "RegistryFixtures.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {
bool QueryVersion(OSVERSIONINFOA& info) {
    info = OSVERSIONINFOA{};
    // GetVersionEx fails unless the structure states its own size; the zeroing above must come
    // first or it would wipe this.
    info.dwOSVersionInfoSize = sizeof info;
    return GetVersionExA(&info) != FALSE;
}
} // namespace

std::string DirectComputerName() {
    char buffer[256];
    DWORD size = sizeof buffer;
    return GetComputerNameA(buffer, &size) ? buffer : "";
}

std::string DirectUserName() {
    char buffer[512];
    DWORD size = sizeof buffer;
    return GetUserNameA(buffer, &size) ? buffer : "";
}

std::string DirectWindowsDirectory() {
    char buffer[MAX_PATH * 2];
    // Zero means failure and any other length counts as success, which relies on the path fitting
    // in MAX_PATH * 2 = 520 characters.
    return GetWindowsDirectoryA(buffer, sizeof buffer) ? buffer : "";
}

std::string DirectSystemDirectory() {
    char buffer[MAX_PATH * 2];
    return GetSystemDirectoryA(buffer, sizeof buffer) ? buffer : "";
}

std::string DirectVersionText() {
    OSVERSIONINFOA info;
    if (!QueryVersion(info))
        return "";
    char text[200];
    // The mask keeps the low word, since Windows 95 and its successors put the version in the high
    // one: 0x040A08AE gives 0x08AE, so 4.10 without a service pack reads "4.10 (2222.)".
    std::snprintf(text, sizeof text, "%d.%d (%d.%s)", static_cast<int>(info.dwMajorVersion),
                  static_cast<int>(info.dwMinorVersion),
                  static_cast<int>(info.dwBuildNumber & 0xFFFF), info.szCSDVersion);
    return text;
}

std::string DirectPlatformName() {
    OSVERSIONINFOA info;
    if (!QueryVersion(info))
        return "";
    // These are families, not releases: Windows 10 also reports VER_PLATFORM_WIN32_NT and gives
    // "Windows NT".
    switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
        return "Windows 3.1";
    case VER_PLATFORM_WIN32_WINDOWS:
        return "Windows 95";
    case VER_PLATFORM_WIN32_NT:
        return "Windows NT";
    default:
        return "";
    }
}

std::string DirectRegistration(const char* name) {
    OSVERSIONINFOA info;
    if (!QueryVersion(info))
        return "";
    // Any other platform has no key here, and the result is empty.
    const char* path = info.dwPlatformId == VER_PLATFORM_WIN32_NT        ? NtCurrentVersion
                       : info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? WindowsCurrentVersion
                                                                         : nullptr;
    if (!path)
        return "";
    const auto data = ReadValue(HKEY_LOCAL_MACHINE, path, name);
    return data ? TextOf(*data) : "";
}

namespace {
bool QueryVersionW(OSVERSIONINFOW& info) {
    info = OSVERSIONINFOW{};
    info.dwOSVersionInfoSize = sizeof info;
    return GetVersionExW(&info) != FALSE;
}
} // namespace

std::wstring DirectComputerNameW() {
    wchar_t buffer[256];
    // The size is in characters, not bytes: 512 / 2 = 256. Passing sizeof alone would claim twice
    // the room there is.
    DWORD size = sizeof buffer / sizeof buffer[0];
    return GetComputerNameW(buffer, &size) ? std::wstring(buffer) : std::wstring();
}

std::wstring DirectUserNameW() {
    wchar_t buffer[512];
    DWORD size = sizeof buffer / sizeof buffer[0];
    return GetUserNameW(buffer, &size) ? std::wstring(buffer) : std::wstring();
}

std::wstring DirectWindowsDirectoryW() {
    wchar_t buffer[MAX_PATH * 2];
    return GetWindowsDirectoryW(buffer, sizeof buffer / sizeof buffer[0]) ? std::wstring(buffer)
                                                                          : std::wstring();
}

std::wstring DirectSystemDirectoryW() {
    wchar_t buffer[MAX_PATH * 2];
    return GetSystemDirectoryW(buffer, sizeof buffer / sizeof buffer[0]) ? std::wstring(buffer)
                                                                         : std::wstring();
}

std::wstring DirectVersionTextW() {
    OSVERSIONINFOW info;
    if (!QueryVersionW(info))
        return std::wstring();
    // Must keep the layout of DirectVersionText, so that both forms of a version read the same.
    return std::to_wstring(static_cast<int>(info.dwMajorVersion)) + L"." +
           std::to_wstring(static_cast<int>(info.dwMinorVersion)) + L" (" +
           std::to_wstring(static_cast<int>(info.dwBuildNumber & 0xFFFF)) + L"." +
           info.szCSDVersion + L")";
}

std::wstring DirectPlatformNameW() {
    // Widening char by char is exact for ASCII only, so the names returned there must stay ASCII.
    const std::string name = DirectPlatformName(); // ASCII
    return std::wstring(name.begin(), name.end());
}

std::wstring DirectRegistrationW(const char* name) {
    OSVERSIONINFOW info;
    if (!QueryVersionW(info))
        return std::wstring();
    const char* path = info.dwPlatformId == VER_PLATFORM_WIN32_NT        ? NtCurrentVersion
                       : info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? WindowsCurrentVersion
                                                                         : nullptr;
    if (!path)
        return std::wstring();
    // The name stays narrow because ReadWideValue widens it itself.
    const auto data = ReadWideValue(HKEY_LOCAL_MACHINE, path, name);
    if (!data)
        return std::wstring();
    const auto* text = reinterpret_cast<const wchar_t*>(data->bytes.data());
    // The limit turns bytes into characters and guards against a missing NUL. "Anna" with its NUL
    // is 10 bytes, so at most 5 characters are searched and 4 are kept.
    return std::wstring(text, wcsnlen(text, data->bytes.size() / sizeof(wchar_t)));
}
