// hostprobe.dll's facts against what the system reports (the ANSI calls in
// this program, whose code page is UTF-8, and the UTF-16 calls) and against
// the component's; the DLL found by name, as other languages find it.
#include "FactCalls.h"

#include "support/NamesInScripts.h"
#include "support/RegistryFixtures.h"
#include "support/SystemFacts.h"

#include <hostprobe/Hostprobe.h>

#include <gtest/gtest.h>

#include <windows.h>

using hostprobe::THostprobe;
using hostprobe::TPublishedProperty;

namespace {

struct SystemRow {
    int fact;
    const char* name;
    std::string (*ansi)();
    std::wstring (*wide)();
};

const SystemRow kSystemRows[] = {
    {HOSTPROBE_COMPUTER_NAME, "ComputerName", DirectComputerName, DirectComputerNameW},
    {HOSTPROBE_USER_NAME, "UserName", DirectUserName, DirectUserNameW},
    {HOSTPROBE_WIN_DIR, "WinDir", DirectWindowsDirectory, DirectWindowsDirectoryW},
    {HOSTPROBE_SYS_DIR, "SysDir", DirectSystemDirectory, DirectSystemDirectoryW},
    {HOSTPROBE_REG_OWNER, "RegOwner", [] { return DirectRegistration("RegisteredOwner"); },
     [] { return DirectRegistrationW("RegisteredOwner"); }},
    {HOSTPROBE_REG_COMPANY, "RegCompany",
     [] { return DirectRegistration("RegisteredOrganization"); },
     [] { return DirectRegistrationW("RegisteredOrganization"); }},
    {HOSTPROBE_OS_VERSION, "OSVersion", DirectVersionText, DirectVersionTextW},
    {HOSTPROBE_OS_PLATFORM, "OSPlatform", DirectPlatformName, DirectPlatformNameW},
};

// Every fact, with registration names in several scripts: the UTF-8 text is
// what the ANSI calls give this UTF-8 program and what the component holds,
// the UTF-16 text what the UTF-16 calls give.
TEST(CInterfaceFacts, EqualWhatTheSystemReportsAndTheComponent) {
    SavedValue owner(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner");
    SavedValue organization(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOrganization");
    for (const NameInScripts& names : kNamesInScripts) {
        SCOPED_TRACE(names.script);
        WriteValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner", WideSz(names.owner));
        WriteValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOrganization",
                   WideSz(names.organization));
        const THostprobe probe(nullptr);
        const std::vector<TPublishedProperty> properties = probe.PublishedProperties();
        ASSERT_EQ(properties.size(), static_cast<size_t>(HOSTPROBE_FACT_COUNT));
        for (const SystemRow& row : kSystemRows) {
            SCOPED_TRACE(row.name);
            const FactCall utf8 = Utf8Fact(row.fact);
            EXPECT_EQ(utf8.result, static_cast<int>(utf8.utf8.size()));
            EXPECT_EQ(utf8.utf8, row.ansi());
            EXPECT_EQ(utf8.utf8, properties[static_cast<size_t>(row.fact)].Read(probe));
            const FactCall utf16 = Utf16Fact(row.fact);
            EXPECT_EQ(utf16.result, static_cast<int>(utf16.utf16.size()));
            EXPECT_EQ(utf16.utf16, row.wide());
            EXPECT_STREQ(hostprobe_fact_name(row.fact), row.name);
        }
        EXPECT_EQ(Utf16Fact(HOSTPROBE_REG_OWNER).utf16, names.owner);
        EXPECT_EQ(Utf16Fact(HOSTPROBE_REG_COMPANY).utf16, names.organization);
    }
    EXPECT_FALSE(Utf8Fact(HOSTPROBE_COMPUTER_NAME).utf8.empty());
    EXPECT_FALSE(Utf8Fact(HOSTPROBE_OS_VERSION).utf8.empty());
}

// Other languages find the functions by name: each under its plain name on
// both architectures, none under a decorated one.
TEST(CInterfaceLibrary, LoadedAndFoundByEachPlainName) {
    const HMODULE dll = LoadLibraryW(L"hostprobe.dll");
    ASSERT_NE(dll, nullptr) << GetLastError();
    struct Export {
        const char* name;
        const char* decorated; // as a 32-bit __stdcall symbol
    } const exports[] = {
        {"hostprobe_fact_utf8", "hostprobe_fact_utf8@12"},
        {"hostprobe_fact_utf16", "hostprobe_fact_utf16@12"},
        {"hostprobe_fact_name", "hostprobe_fact_name@4"},
        {"hostprobe_error_text", "hostprobe_error_text@4"},
        {"hostprobe_version", "hostprobe_version@0"},
    };
    for (const Export& row : exports) {
        SCOPED_TRACE(row.name);
        EXPECT_NE(GetProcAddress(dll, row.name), nullptr);
        EXPECT_EQ(GetProcAddress(dll, row.decorated), nullptr);
        EXPECT_EQ(GetProcAddress(dll, (std::string("_") + row.decorated).c_str()), nullptr);
    }

    // Called through what GetProcAddress found, as ctypes or P/Invoke call it.
    using FactFunction = int(HOSTPROBE_CALL*)(int, char*, int);
    using TextFunction = const char*(HOSTPROBE_CALL*)(void);
    const auto fact = reinterpret_cast<FactFunction>(
        reinterpret_cast<void*>(GetProcAddress(dll, "hostprobe_fact_utf8")));
    const auto version = reinterpret_cast<TextFunction>(
        reinterpret_cast<void*>(GetProcAddress(dll, "hostprobe_version")));
    ASSERT_NE(fact, nullptr);
    ASSERT_NE(version, nullptr);
    char name[256] = "sentinel";
    const int length = fact(HOSTPROBE_COMPUTER_NAME, name, sizeof name);
    EXPECT_EQ(std::string(name), DirectComputerName());
    EXPECT_EQ(length, static_cast<int>(DirectComputerName().size()));
    EXPECT_STREQ(version(), HOSTPROBE_EXPECTED_VERSION);
    EXPECT_TRUE(FreeLibrary(dll));
}

} // namespace
