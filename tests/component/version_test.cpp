// The component under the Windows versions Wine can emulate. Wine reads the
// version to report for a program from
// HKCU\Software\Wine\AppDefaults\<program file>\Version when the program
// starts, so each version is checked in a fresh process of version_probe.exe.
#include "support/ChildProcess.h"
#include "support/ProgramFiles.h"
#include "support/RegistryFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

namespace {

constexpr const char* ProbeFile = "version_probe.exe";
constexpr const char* OwnerOf9x = "Owner from the Windows key";
constexpr const char* OwnerOfNt = "Owner from the Windows NT key";

bool RunningUnderWine() {
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version");
}

// Runs the probe and returns its name=value lines.
std::map<std::string, std::string> RunProbe() {
    const ChildRun run = RunChild(OwnFolder() + ProbeFile, "", std::chrono::seconds(30));
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(0)) << run.errors;
    std::map<std::string, std::string> values;
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const auto equals = line.find('=');
        if (equals != std::string::npos)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return values;
}

struct EmulatedVersion {
    const char* wineVersion;
    const char* osVersion;
    const char* platform;
    const char* owner; // which key the registration came from
};

// Wine's table of the versions it reports.
const EmulatedVersion kVersions[] = {
    {"win31", "3.10 (0.Win32s 1.3)", "Windows 3.1", ""},
    {"win95", "4.0 (950.)", "Windows 95", OwnerOf9x},
    {"win98", "4.10 (2222. A )", "Windows 95", OwnerOf9x},
    {"winme", "4.90 (3000. )", "Windows 95", OwnerOf9x},
    {"nt351", "3.51 (1057.Service Pack 5)", "Windows NT", OwnerOfNt},
    {"nt40", "4.0 (1381.Service Pack 6a)", "Windows NT", OwnerOfNt},
    {"win2k", "5.0 (2195.Service Pack 4)", "Windows NT", OwnerOfNt},
    {"winxp", "5.1 (2600.Service Pack 3)", "Windows NT", OwnerOfNt},
    {"vista", "6.0 (6002.Service Pack 2)", "Windows NT", OwnerOfNt},
    {"win7", "6.1 (7601.Service Pack 1)", "Windows NT", OwnerOfNt},
    {"win8", "6.2 (9200.)", "Windows NT", OwnerOfNt},
    {"win81", "6.3 (9600.)", "Windows NT", OwnerOfNt},
    {"win10", "10.0 (18362.)", "Windows NT", OwnerOfNt},
};

TEST(EmulatedWindowsVersions, VersionPlatformAndRegistrationKey) {
    if (!RunningUnderWine())
        GTEST_SKIP() << "emulated versions are a Wine setting";

    const std::string appDefaults = std::string("Software\\Wine\\AppDefaults\\") + ProbeFile;
    SavedValue savedVersion(HKEY_CURRENT_USER, appDefaults.c_str(), "Version", 0);
    // Mark both keys, in both registry views: Wine reads the 32-bit copy for a
    // 32-bit program told it runs on Windows 95, 98 or ME.
    std::vector<std::unique_ptr<SavedValue>> saved;
    for (REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
        for (const char* path : {WindowsCurrentVersion, NtCurrentVersion}) {
            for (const char* name : {"RegisteredOwner", "RegisteredOrganization"})
                saved.push_back(std::make_unique<SavedValue>(HKEY_LOCAL_MACHINE, path, name, view));
            const bool nt = path == NtCurrentVersion;
            WriteValue(HKEY_LOCAL_MACHINE, path, "RegisteredOwner", Sz(nt ? OwnerOfNt : OwnerOf9x),
                       view);
            WriteValue(HKEY_LOCAL_MACHINE, path, "RegisteredOrganization",
                       Sz(nt ? "NT company" : "9x company"), view);
        }
    }

    for (const EmulatedVersion& row : kVersions) {
        SCOPED_TRACE(row.wineVersion);
        WriteValue(HKEY_CURRENT_USER, appDefaults.c_str(), "Version", Sz(row.wineVersion), 0);
        auto values = RunProbe();
        ASSERT_FALSE(values.empty()) << "version_probe.exe printed nothing";
        EXPECT_EQ(values["OSVersion"], row.osVersion);
        EXPECT_EQ(values["OSPlatform"], row.platform);
        EXPECT_EQ(values["RegOwner"], row.owner);
        EXPECT_EQ(values["RegCompany"], *row.owner == 0          ? ""
                                        : row.owner == OwnerOfNt ? "NT company"
                                                                 : "9x company");

        // The same process's own version query agrees with the version text.
        std::istringstream direct(values["Direct"]);
        int major = 0, minor = 0, build = 0, platform = 0;
        char dot = 0;
        direct >> major >> dot >> minor >> dot >> build >> dot >> platform;
        std::string servicePack;
        std::getline(direct, servicePack);
        servicePack = servicePack.substr(1);
        EXPECT_EQ(values["OSVersion"], std::to_string(major) + "." + std::to_string(minor) + " (" +
                                           std::to_string(build) + "." + servicePack + ")");
    }
}

} // namespace
