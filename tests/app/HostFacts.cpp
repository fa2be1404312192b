#include "HostFacts.h"

#include "RegistryOverride.h"

#include <cstdio>

namespace demo_driver {

namespace {

std::string untilNul(const char* buffer) {
    return std::string(buffer);
}

std::string registeredText(const char* keyPath, const char* name) {
    if (keyPath == nullptr)
        return {};
    auto value = readValue(HKEY_LOCAL_MACHINE, keyPath, name);
    if (!value)
        return {};
    return std::string(value->bytes.c_str());
}

} // namespace

RowTexts expectedValuesAfterGo() {
    char computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD computerSize = sizeof computer;
    GetComputerNameA(computer, &computerSize);

    char user[256] = {};
    DWORD userSize = sizeof user;
    GetUserNameA(user, &userSize);

    char windowsDir[MAX_PATH + 1] = {};
    GetWindowsDirectoryA(windowsDir, sizeof windowsDir);
    char systemDir[MAX_PATH + 1] = {};
    GetSystemDirectoryA(systemDir, sizeof systemDir);

    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    std::string versionText, platform;
    const char* registrationKey = nullptr;
    if (GetVersionExA(&version)) {
        char text[300];
        std::snprintf(text, sizeof text, "%d.%d (%d.%s)", static_cast<int>(version.dwMajorVersion),
                      static_cast<int>(version.dwMinorVersion),
                      static_cast<int>(version.dwBuildNumber & 0xFFFF), version.szCSDVersion);
        versionText = text;
        switch (version.dwPlatformId) {
        case VER_PLATFORM_WIN32s:
            platform = "Windows 3.1";
            break;
        case VER_PLATFORM_WIN32_WINDOWS:
            platform = "Windows 95";
            registrationKey = kWindows9xVersionKey;
            break;
        case VER_PLATFORM_WIN32_NT:
            platform = "Windows NT";
            registrationKey = kWindowsNtVersionKey;
            break;
        }
    }
    const std::string registration = registeredText(registrationKey, "RegisteredOwner") + ", " +
                                     registeredText(registrationKey, "RegisteredOrganization");

    return {
        untilNul(computer), untilNul(user), untilNul(windowsDir), untilNul(systemDir), registration,
        versionText,        platform};
}

} // namespace demo_driver
