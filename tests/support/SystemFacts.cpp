#include "SystemFacts.h"

#include "RegistryFixtures.h"

#include <windows.h>

#include <cstdio>

namespace {
bool QueryVersion(OSVERSIONINFOA& info) {
    info = OSVERSIONINFOA{};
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
    std::snprintf(text, sizeof text, "%d.%d (%d.%s)", static_cast<int>(info.dwMajorVersion),
                  static_cast<int>(info.dwMinorVersion),
                  static_cast<int>(info.dwBuildNumber & 0xFFFF), info.szCSDVersion);
    return text;
}

std::string DirectPlatformName() {
    OSVERSIONINFOA info;
    if (!QueryVersion(info))
        return "";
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
    const char* path = info.dwPlatformId == VER_PLATFORM_WIN32_NT        ? NtCurrentVersion
                       : info.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? WindowsCurrentVersion
                                                                         : nullptr;
    if (!path)
        return "";
    const auto data = ReadValue(HKEY_LOCAL_MACHINE, path, name);
    return data ? TextOf(*data) : "";
}
