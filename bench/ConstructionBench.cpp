// Construction benchmark: constructing a THostprobe against making the same
// system calls by hand and keeping the same eight texts, in one process, in
// alternating blocks (ours, raw, raw, ours, ...), so that whatever else the
// machine does falls on both alike.
//
//   construction_bench [--quick] [--blocks N] [--per-block N]
//
// Prints one table row (see BenchReport.h): the median time of one
// construction over the blocks, with the least and greatest block.
#include "BenchReport.h"

#include <hostprobe/Hostprobe.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using hostprobe::THostprobe;

namespace {

// What THostprobe keeps, gathered with the system calls it makes, in its order.
struct TRawFacts {
    std::string ComputerName, UserName, WinDir, SysDir, RegOwner, RegCompany, OSVersion, OSPlatform;
};

std::string TextOf(const char* buffer, size_t capacity) {
    return std::string(buffer, strnlen(buffer, capacity));
}

std::string RegistryText(HKEY key, const char* name) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0)
        return std::string();
    std::vector<char> data(size + 1, '\0');
    DWORD fetched = size;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                         &fetched) != ERROR_SUCCESS ||
        (type != REG_SZ && type != REG_EXPAND_SZ))
        return std::string();
    return TextOf(data.data(), fetched < size ? fetched : size);
}

TRawFacts RawQueries() {
    TRawFacts facts;
    char computer[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = sizeof computer;
    if (GetComputerNameA(computer, &size))
        facts.ComputerName = TextOf(computer, sizeof computer);
    char user[50] = {};
    size = sizeof user;
    if (GetUserNameA(user, &size))
        facts.UserName = TextOf(user, sizeof user);
    char directory[MAX_PATH + 1] = {};
    if (GetSystemDirectoryA(directory, sizeof directory))
        facts.SysDir = TextOf(directory, sizeof directory);
    if (GetWindowsDirectoryA(directory, sizeof directory))
        facts.WinDir = TextOf(directory, sizeof directory);

    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    const char* key = "";
    if (GetVersionExA(&version)) {
        facts.OSVersion = std::to_string(static_cast<int>(version.dwMajorVersion)) + "." +
                          std::to_string(static_cast<int>(version.dwMinorVersion)) + " (" +
                          std::to_string(static_cast<int>(version.dwBuildNumber & 0xFFFF)) + "." +
                          TextOf(version.szCSDVersion, sizeof version.szCSDVersion) + ")";
        if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
            facts.OSPlatform = "Windows 95";
            key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
        } else if (version.dwPlatformId == VER_PLATFORM_WIN32_NT) {
            facts.OSPlatform = "Windows NT";
            key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
        } else if (version.dwPlatformId == VER_PLATFORM_WIN32s) {
            facts.OSPlatform = "Windows 3.1";
        }
    }

    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    const auto isWow64Process = reinterpret_cast<IsWow64ProcessFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("kernel32.dll"), "IsWow64Process")));
    BOOL wow64 = FALSE;
    REGSAM access = KEY_READ;
    if (isWow64Process && isWow64Process(GetCurrentProcess(), &wow64) && wow64)
        access |= KEY_WOW64_64KEY;
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, access, &opened) == ERROR_SUCCESS) {
        facts.RegOwner = RegistryText(opened, "RegisteredOwner");
        facts.RegCompany = RegistryText(opened, "RegisteredOrganization");
        RegCloseKey(opened);
    }
    return facts;
}

// Keeps the results alive, so nothing is optimised away.
volatile size_t gKept = 0;

// Microseconds per construction over one block.
double TimeOurs(int count) {
    const double start = NowMicroseconds();
    for (int i = 0; i < count; ++i) {
        THostprobe probe(nullptr);
        gKept = gKept + probe.ComputerName().size() + probe.RegOwner().size();
    }
    return (NowMicroseconds() - start) / count;
}

double TimeRaw(int count) {
    const double start = NowMicroseconds();
    for (int i = 0; i < count; ++i) {
        const TRawFacts facts = RawQueries();
        gKept = gKept + facts.ComputerName.size() + facts.RegOwner.size();
    }
    return (NowMicroseconds() - start) / count;
}

// Both must gather the same values, or the comparison means nothing.
bool SameValues() {
    const THostprobe probe(nullptr);
    const TRawFacts raw = RawQueries();
    return probe.ComputerName() == raw.ComputerName && probe.UserName() == raw.UserName &&
           probe.WinDir() == raw.WinDir && probe.SysDir() == raw.SysDir &&
           probe.RegOwner() == raw.RegOwner && probe.RegCompany() == raw.RegCompany &&
           probe.OSVersion() == raw.OSVersion && probe.OSPlatform() == raw.OSPlatform;
}

} // namespace

int main(int argc, char** argv) {
    const bool quick = HasOption(argc, argv, "--quick");
    const int blocks = IntOption(argc, argv, "--blocks", quick ? 4 : 40);
    const int perBlock = IntOption(argc, argv, "--per-block", quick ? 5 : 100);
    if (!SameValues()) {
        std::fprintf(stderr, "THostprobe and the raw calls gathered different values\n");
        return 1;
    }
    TimeOurs(perBlock); // warm-up
    TimeRaw(perBlock);

    std::vector<double> ours, raw;
    for (int block = 0; block < blocks; ++block) {
        // ours, raw, raw, ours, ...: each goes first as often as the other.
        if (block % 2 == 0) {
            ours.push_back(TimeOurs(perBlock));
            raw.push_back(TimeRaw(perBlock));
        } else {
            raw.push_back(TimeRaw(perBlock));
            ours.push_back(TimeOurs(perBlock));
        }
    }
    PrintRow("THostprobe construction (us)", Summarise(ours), Summarise(raw), 1, 1.10);
    PrintNote("THostprobe against the raw system calls: " + std::to_string(blocks) + " blocks of " +
              std::to_string(perBlock) + " each, in one process.");
    return 0;
}
