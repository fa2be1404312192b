#pragma once
// What the system itself reports, asked directly with generous buffers: the
// reference the component's and the program's values are compared with.
#include <string>

// The facts below, as the ANSI calls give them.

std::string DirectComputerName();
std::string DirectUserName();
std::string DirectWindowsDirectory();
std::string DirectSystemDirectory();
// "major.minor (build.service pack)" from GetVersionExA, or empty when it fails.
std::string DirectVersionText();
// "Windows 3.1", "Windows 95", "Windows NT", or empty.
std::string DirectPlatformName();
// A registration value ("RegisteredOwner", "RegisteredOrganization") from the
// key for this platform, in the machine's native view; empty when missing.
std::string DirectRegistration(const char* name);

// The same facts through the UTF-16 calls (GetComputerNameW, GetVersionExW,
// RegQueryValueExW, ...).
std::wstring DirectComputerNameW();
std::wstring DirectUserNameW();
std::wstring DirectWindowsDirectoryW();
std::wstring DirectSystemDirectoryW();
std::wstring DirectVersionTextW();
std::wstring DirectPlatformNameW();
std::wstring DirectRegistrationW(const char* name);
