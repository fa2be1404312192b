// C interface benchmark: the eight facts through hostprobe.dll
// (hostprobe_fact_utf16, one fact at a time, as a caller of the DLL reads
// them) against the same UTF-16 system calls made by hand, one fact at a
// time too, in one process, in alternating blocks (ours, raw, raw, ours, ...),
// so that whatever else the machine does falls on both alike.
//
//   c_interface_bench [--quick] [--blocks N] [--per-block N]
//
// Prints one table row (see BenchReport.h): the median time of the eight
// facts over the blocks, with the least and greatest block.
#include "BenchReport.h"

#include <hostprobe/facts.h>

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Large enough for every fact here: one call a fact, as a caller with a
// generous buffer makes it.
constexpr int kCapacity = 1024;

using TFacts = std::vector<std::wstring>;

TFacts DllFacts() {
    TFacts facts;
    wchar_t buffer[kCapacity];
    for (int fact = 0; fact < HOSTPROBE_FACT_COUNT; ++fact) {
        const int length = hostprobe_fact_utf16(fact, buffer, kCapacity);
        facts.emplace_back(length >= 0 && length < kCapacity ? buffer : L"");
    }
    return facts;
}

// --- the same, by hand ------------------------------------------------------

bool VersionOf(OSVERSIONINFOW& info) {
    info = OSVERSIONINFOW{};
    info.dwOSVersionInfoSize = sizeof info;
    return GetVersionExW(&info) != FALSE;
}

// A registration value: the platform's key in the 64-bit view, two queries.
std::wstring RawRegistration(const wchar_t* name) {
    OSVERSIONINFOW info;
    const DWORD platform = VersionOf(info) ? info.dwPlatformId : 0;
    const wchar_t* key =
        platform == VER_PLATFORM_WIN32_NT ? L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"
        : platform == VER_PLATFORM_WIN32_WINDOWS ? L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion"
                                                 : L"";
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    const auto isWow64Process = reinterpret_cast<IsWow64ProcessFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "IsWow64Process")));
    BOOL wow64 = FALSE;
    REGSAM access = KEY_READ;
    if (isWow64Process && isWow64Process(GetCurrentProcess(), &wow64) && wow64)
        access |= KEY_WOW64_64KEY;
    HKEY opened = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key, 0, access, &opened) != ERROR_SUCCESS)
        return std::wstring();
    std::wstring text;
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExW(opened, name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        size > 0) {
        std::vector<wchar_t> data(size / sizeof(wchar_t) + 1, L'\0');
        DWORD fetched = size;
        if (RegQueryValueExW(opened, name, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                             &fetched) == ERROR_SUCCESS &&
            (type == REG_SZ || type == REG_EXPAND_SZ))
            text.assign(data.data(),
                        wcsnlen(data.data(), (fetched < size ? fetched : size) / sizeof(wchar_t)));
    }
    RegCloseKey(opened);
    return text;
}

std::wstring RawVersion() {
    OSVERSIONINFOW info;
    if (!VersionOf(info))
        return std::wstring();
    return std::to_wstring(static_cast<int>(info.dwMajorVersion)) + L"." +
           std::to_wstring(static_cast<int>(info.dwMinorVersion)) + L" (" +
           std::to_wstring(static_cast<int>(info.dwBuildNumber & 0xFFFF)) + L"." +
           info.szCSDVersion + L")";
}

std::wstring RawPlatform() {
    OSVERSIONINFOW info;
    if (!VersionOf(info))
        return std::wstring();
    switch (info.dwPlatformId) {
    case VER_PLATFORM_WIN32s:
        return L"Windows 3.1";
    case VER_PLATFORM_WIN32_WINDOWS:
        return L"Windows 95";
    case VER_PLATFORM_WIN32_NT:
        return L"Windows NT";
    default:
        return std::wstring();
    }
}

TFacts RawFacts() {
    TFacts facts;
    wchar_t buffer[kCapacity];
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    facts.emplace_back(GetComputerNameW(buffer, &size) ? buffer : L"");
    size = kCapacity;
    facts.emplace_back(GetUserNameW(buffer, &size) ? buffer : L"");
    facts.emplace_back(GetWindowsDirectoryW(buffer, kCapacity) ? buffer : L"");
    facts.emplace_back(GetSystemDirectoryW(buffer, kCapacity) ? buffer : L"");
    facts.push_back(RawRegistration(L"RegisteredOwner"));
    facts.push_back(RawRegistration(L"RegisteredOrganization"));
    facts.push_back(RawVersion());
    facts.push_back(RawPlatform());
    return facts;
}

// Keeps the results alive, so nothing is optimised away.
volatile size_t gKept = 0;

// Microseconds for the eight facts, over one block.
double TimeFacts(TFacts (*read)(), int count) {
    const double start = NowMicroseconds();
    for (int i = 0; i < count; ++i) {
        const TFacts facts = read();
        gKept = gKept + facts[0].size() + facts[4].size();
    }
    return (NowMicroseconds() - start) / count;
}

} // namespace

int main(int argc, char** argv) {
    const bool quick = HasOption(argc, argv, "--quick");
    const int blocks = IntOption(argc, argv, "--blocks", quick ? 4 : 40);
    const int perBlock = IntOption(argc, argv, "--per-block", quick ? 5 : 100);
    // Both must read the same values, or the comparison means nothing.
    if (DllFacts() != RawFacts()) {
        std::fprintf(stderr, "hostprobe.dll and the raw calls read different values\n");
        return 1;
    }
    TimeFacts(DllFacts, perBlock); // warm-up
    TimeFacts(RawFacts, perBlock);

    std::vector<double> ours, raw;
    for (int block = 0; block < blocks; ++block) {
        // ours, raw, raw, ours, ...: each goes first as often as the other.
        if (block % 2 == 0) {
            ours.push_back(TimeFacts(DllFacts, perBlock));
            raw.push_back(TimeFacts(RawFacts, perBlock));
        } else {
            raw.push_back(TimeFacts(RawFacts, perBlock));
            ours.push_back(TimeFacts(DllFacts, perBlock));
        }
    }
    PrintRow("hostprobe.dll: the eight facts (us)", Summarise(ours), Summarise(raw), 1, 1.10);
    PrintNote("hostprobe.dll (hostprobe_fact_utf16, a fact a call) against the same UTF-16 calls "
              "by hand, a fact at a time: " +
              std::to_string(blocks) + " blocks of " + std::to_string(perBlock) +
              " each, in one process.");
    return 0;
}
