// THostprobe: its facts against what the system reports in this process, its
// registry values against the real registry, and through the seam the
// failures the system cannot be made to produce.
#include "support/NamesInScripts.h"
#include "support/StandInSystem.h"
#include "support/RegistryFixtures.h"
#include "support/SystemFacts.h"

#include <hostprobe/Exceptions.h>
#include <hostprobe/Hostprobe.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

using namespace hostprobe;

namespace {

TEST(HostprobeFacts, MatchTheSystem) {
    THostprobe probe(nullptr);
    EXPECT_EQ(probe.ComputerName(), DirectComputerName());
    EXPECT_EQ(probe.UserName(), DirectUserName());
    EXPECT_EQ(probe.WinDir(), DirectWindowsDirectory());
    EXPECT_EQ(probe.SysDir(), DirectSystemDirectory());
    EXPECT_EQ(probe.RegOwner(), DirectRegistration("RegisteredOwner"));
    EXPECT_EQ(probe.RegCompany(), DirectRegistration("RegisteredOrganization"));
    // Equality alone would also hold if the component and the direct query both came back empty,
    // so these two facts must hold some text as well.
    EXPECT_FALSE(probe.ComputerName().empty());
    EXPECT_FALSE(probe.SysDir().empty());

    EXPECT_EQ(probe.OSVersion(), DirectVersionText());
    EXPECT_EQ(probe.OSPlatform(), DirectPlatformName());
    EXPECT_FALSE(probe.OSVersion().empty());
}

TEST(HostprobeFacts, GatheredOnceInOrder) {
    StandInSystem standIn;
    THostprobe probe(nullptr);
    // The system directory is asked for before the Windows directory, although the properties are
    // published the other way round. The version query has to precede the key, since the platform
    // it reports picks the path to open.
    const std::vector<Text> expected = {
        "GetComputerName",    "GetUserName",
        "GetSystemDirectory", "GetWindowsDirectory",
        "GetVersionEx",       "RegOpenKeyEx SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion",
    };
    // Checked with ASSERT because the next line forms begin() + expected.size(), which is
    // undefined if fewer calls were recorded. Only this opening run of calls is compared; the
    // value queries that follow it are not pinned here.
    ASSERT_GE(standIn.Calls.size(), expected.size());
    EXPECT_EQ(std::vector<Text>(standIn.Calls.begin(), standIn.Calls.begin() + expected.size()),
              expected);
    EXPECT_EQ(standIn.OpenKeys, 0); // the key is closed again

    // Reading the properties asks the system nothing more.
    const size_t asked = standIn.Calls.size();
    // The texts are thrown away: what matters is that the call count does not move, which shows
    // that the properties hand out what construction stored.
    for (const TPublishedProperty& property : probe.PublishedProperties())
        property.Read(probe);
    EXPECT_EQ(standIn.Calls.size(), asked);

    // A second component gathers everything anew.
    THostprobe second(nullptr);
    EXPECT_EQ(standIn.Calls.size(), 2 * asked);
    EXPECT_EQ(second.OSVersion(), probe.OSVersion());
}

TEST(HostprobeProperties, PublishedInDeclarationOrder) {
    THostprobe probe(nullptr);
    const auto properties = probe.PublishedProperties();
    // Pairs each name with the address of the text its accessor returns, so a property wired to
    // the wrong accessor shows up as a differing text. The pointers are used only while probe is
    // alive.
    const std::vector<std::pair<const char*, const Text*>> expected = {
        {"ComputerName", &probe.ComputerName()},
        {"UserName", &probe.UserName()},
        {"WinDir", &probe.WinDir()},
        {"SysDir", &probe.SysDir()},
        {"RegOwner", &probe.RegOwner()},
        {"RegCompany", &probe.RegCompany()},
        {"OSVersion", &probe.OSVersion()},
        {"OSPlatform", &probe.OSPlatform()},
    };
    // The loop indexes properties by the size of expected, so a differing count has to end the
    // test here.
    ASSERT_EQ(properties.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(expected[i].first);
        EXPECT_STREQ(properties[i].Name, expected[i].first);
        EXPECT_EQ(properties[i].Read(probe), *expected[i].second);
    }
}

TEST(HostprobeOwnership, CreatedByClassNameAndOwned) {
    // Registration comes first because the creation below finds the class by its name alone.
    THostprobe::Register();
    TComponent owner(nullptr);
    TComponent& created = CreateOwnedComponent("THostprobe", owner);
    EXPECT_STREQ(created.ClassName(), "THostprobe");
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), &created);
    EXPECT_EQ(created.Owner(), &owner);
    // A cast to a reference throws std::bad_cast if the object is of another class, which fails
    // the test; the directory then shows that creation by name also gathered the facts.
    EXPECT_FALSE(dynamic_cast<THostprobe&>(created).WinDir().empty());
}

// --- registration values from the real registry of the test prefix ---------

struct RegistrationRow {
    const char* what;
    std::optional<RegistryData> owner;        // nothing: the value is missing
    std::optional<RegistryData> organization; // nothing: the value is missing
    const char* expectedOwner;
    const char* expectedCompany;
    // When this is not empty no component exists, so the two expected texts of that row are not
    // compared.
    const char* error; // the message construction fails with, or ""
};

// Both types of text are accepted, and the text ends at the first NUL or at the end of the data.
// The explicit lengths keep embedded NULs in the data: 9 is "Alice", a NUL and "Bob" (5 + 1 + 3).
// A value of another type is refused when it holds data, while the zero-size binary one reads as
// empty text.
const RegistrationRow kRegistrationRows[] = {
    {"both set", Sz("Alice Example"), Sz("Example & Co"), "Alice Example", "Example & Co", ""},
    {"owner and no organization", Sz("Alice"), std::nullopt, "Alice", "", ""},
    {"neither", std::nullopt, std::nullopt, "", "", ""},
    {"expandable owner stays unexpanded", ExpandSz("%USERNAME% at home"), Sz(""),
     "%USERNAME% at home", "", ""},
    {"text, a NUL and more text", RegistryData{REG_SZ, Bytes(Text("Alice\0Bob", 9))}, Sz("Org"),
     "Alice", "Org", ""},
    {"owner without a NUL", RegistryData{REG_SZ, Bytes("Alice", false)}, Sz("Org"), "Alice", "Org",
     ""},
    {"zero-size organization of another type", Sz("Alice"), RegistryData{REG_BINARY, {}}, "Alice",
     "", ""},
    {"numeric owner", Dword(1), Sz("Org"), "", "", "Invalid data type for 'RegisteredOwner'"},
    {"list organization", Sz("Alice"), RegistryData{REG_MULTI_SZ, Bytes(Text("a\0b\0", 4))}, "", "",
     "Invalid data type for 'RegisteredOrganization'"},
};

TEST(HostprobeRegistration, FromTheRegistry) {
    SavedValue savedOwner(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner");
    SavedValue savedCompany(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOrganization");
    for (const RegistrationRow& row : kRegistrationRows) {
        SCOPED_TRACE(row.what);
        // Both values go before each row, so that a row without a value really finds none. The
        // second row would otherwise still see the "Example & Co" written by the first.
        DeleteValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner");
        DeleteValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOrganization");
        if (row.owner)
            WriteValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner", *row.owner);
        if (row.organization)
            WriteValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOrganization",
                       *row.organization);

        TComponent owner(nullptr);
        // The sibling takes place 0 in the owner's list and the probe place 1, so the checks at
        // the end can tell whether the right entry was removed. It is declared after owner because
        // locals are destroyed in reverse order, and it must go while its owner still exists.
        TComponent sibling(&owner);
        StandInSystem standIn;
        // Stays null if the constructor throws, which is how the checks below tell the two
        // outcomes apart.
        std::unique_ptr<THostprobe> probe;
        Text error;
        try {
            probe = std::make_unique<THostprobe>(&owner);
        } catch (const ERegistryException& e) {
            error = e.Message();
        }
        // Works in both directions: an unexpected exception fails against "", and a construction
        // that should have failed leaves error empty and fails against the message.
        EXPECT_EQ(error, row.error);
        EXPECT_EQ(standIn.OpenKeys, 0); // closed whether or not an error passed
        if (probe) {
            EXPECT_EQ(probe->RegOwner(), row.expectedOwner);
            EXPECT_EQ(probe->RegCompany(), row.expectedCompany);
            EXPECT_EQ(owner.ComponentCount(), 2);
            probe.reset(); // deleting an owned component takes it off the list
        } else {
            // The failed component has left its owner's list; nothing after
            // the failing value was read.
            EXPECT_EQ(standIn.Calls.back(), Text("RegCloseKey"));
            // Only the message about 'RegisteredOwner' contains "Owner". The owner is read first,
            // so its failure must leave the organization unqueried; when the organization itself
            // fails, it has of course been queried.
            if (Text(row.error).find("Owner") != Text::npos) {
                EXPECT_EQ(std::count(standIn.Calls.begin(), standIn.Calls.end(),
                                     "RegQueryValueEx RegisteredOrganization"),
                          0);
            }
        }
        // Holds on both paths, whether the component was deleted above or never finished
        // construction.
        EXPECT_EQ(owner.ComponentCount(), 1);
        EXPECT_EQ(owner.Components(0), &sibling);
    }
}

// The registration is read from the machine's own (64-bit) copy, also by a
// 32-bit build on 64-bit Windows: the separate 32-bit copy is not kept current.
TEST(HostprobeRegistration, ReadFromTheMachinesOwnView) {
    for (bool wow64 : {false, true}) {
        SCOPED_TRACE(wow64 ? "under WoW64" : "native");
        StandInSystem standIn;
        standIn.Wow64 = [wow64] { return wow64; };
        const THostprobe probe(nullptr);
        // Exactly one key is opened for both registration values, which also makes the index on
        // the next line valid.
        ASSERT_EQ(standIn.OpenAccess.size(), 1u);
        EXPECT_EQ(standIn.OpenAccess[0], wow64 ? (KEY_READ | KEY_WOW64_64KEY) : KEY_READ);
    }
}

// This program's code page is UTF-8 (from its manifest), as the demonstration
// program's is: names in any script come through the ANSI calls whole.
TEST(HostprobeRegistration, NamesInEveryScriptComeThroughWhole) {
    SavedValue savedOwner(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner");
    SavedValue savedCompany(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOrganization");
    for (const NameInScripts& row : kNamesInScripts) {
        SCOPED_TRACE(row.script);
        // The value is written as UTF-16 and expected back as UTF-8 of the same source text, so a
        // character lost in the ANSI conversion makes the two differ. Each round overwrites both
        // values, so nothing needs deleting in between.
        WriteValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner", WideSz(row.owner));
        WriteValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOrganization",
                   WideSz(row.organization));
        THostprobe probe(nullptr);
        EXPECT_EQ(probe.RegOwner(), Utf8Of(row.owner));
        EXPECT_EQ(probe.RegCompany(), Utf8Of(row.organization));
    }
}

// --- through the seam ---------------------------------------------------------

struct VersionRow {
    const char* what;
    // When false, the query returns before filling in the numbers below, so they must not turn up
    // in any result.
    bool succeeds;
    DWORD major, minor, build, platform;
    const char* servicePack;
    const char* version;
    const char* platformName;
    // The path of the first key opened; "" is the root of HKEY_LOCAL_MACHINE itself.
    const char* keyOpened;
};

// The text is major.minor (build.service pack), with nothing added after the full stop. Only the
// low 16 bits of the build count: (4 << 16) | 950 prints as 950. The major number 0xFFFFFFFF
// prints as -1, whereas the build 0xFFFF fits in those 16 bits and stays 65535. Platform 1 leads
// to the Windows key and 2 to the Windows NT key; the other platforms, and a failed query, lead to
// the root.
const VersionRow kVersionRows[] = {
    {"Windows 95", true, 4, 0, 950, 1, "", "4.0 (950.)", "Windows 95",
     "SOFTWARE\\Microsoft\\Windows\\CurrentVersion"},
    {"service pack right after the full stop", true, 5, 0, 195, 2, "SP1", "5.0 (195.SP1)",
     "Windows NT", "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"},
    {"high word of the build dropped", true, 4, 10, (4u << 16) | 950, 1, " A ", "4.10 (950. A )",
     "Windows 95", "SOFTWARE\\Microsoft\\Windows\\CurrentVersion"},
    {"Win32s", true, 3, 10, 0, 0, "Win32s 1.3", "3.10 (0.Win32s 1.3)", "Windows 3.1", ""},
    {"unknown platform", true, 10, 0, 19045, 3, "", "10.0 (19045.)", "", ""},
    {"numbers print signed", true, 0xFFFFFFFFu, 0, 0xFFFF, 2, "", "-1.0 (65535.)", "Windows NT",
     "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"},
    {"failed version query", false, 6, 1, 7601, 2, "Service Pack 1", "", "", ""},
};

TEST(HostprobeVersion, ThroughTheSeam) {
    for (const VersionRow& row : kVersionRows) {
        SCOPED_TRACE(row.what);
        StandInSystem standIn;
        standIn.VersionEx = [&row](OSVERSIONINFOA* info) -> BOOL {
            // The ANSI structure is five 4-byte numbers and a 128-byte text, 20 + 128 = 148.
            // Windows requires the caller to set this size before the call.
            EXPECT_EQ(info->dwOSVersionInfoSize, 148u);
            if (!row.succeeds)
                return FALSE;
            info->dwMajorVersion = row.major;
            info->dwMinorVersion = row.minor;
            info->dwBuildNumber = row.build;
            info->dwPlatformId = row.platform;
            strcpy(info->szCSDVersion, row.servicePack);
            return TRUE;
        };
        THostprobe probe(nullptr);
        EXPECT_EQ(probe.OSVersion(), row.version);
        EXPECT_EQ(probe.OSPlatform(), row.platformName);
        const std::vector<Text> opened = standIn.OpenedKeys();
        // Even a failed version query must be followed by an attempt to open a key, and the next
        // line needs at least one entry.
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened[0], row.keyOpened);
        // Names and directories are gathered whatever the version query did.
        EXPECT_EQ(probe.ComputerName(), DirectComputerName());
        EXPECT_EQ(probe.SysDir(), DirectSystemDirectory());
    }
}

// Platforms other than 1 and 2 read at the root of HKEY_LOCAL_MACHINE, where a
// standard installation holds no registration, even when both keys hold it.
TEST(HostprobeVersion, UnknownPlatformReadsNoRegistration) {
    SavedValue ntOwner(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner");
    SavedValue ntCompany(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOrganization");
    SavedValue owner9x(HKEY_LOCAL_MACHINE, WindowsCurrentVersion, "RegisteredOwner");
    SavedValue company9x(HKEY_LOCAL_MACHINE, WindowsCurrentVersion, "RegisteredOrganization");
    for (const char* path : {NtCurrentVersion, WindowsCurrentVersion}) {
        WriteValue(HKEY_LOCAL_MACHINE, path, "RegisteredOwner", Sz("Owner"));
        WriteValue(HKEY_LOCAL_MACHINE, path, "RegisteredOrganization", Sz("Company"));
    }
    // One value below the two known platforms, the one just above them, and the largest a DWORD
    // can hold.
    for (DWORD platform : {0u, 3u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(platform);
        StandInSystem standIn;
        // Sets only the major number and the platform; the rest of the structure stays as the
        // caller prepared it, since this test looks at the registration alone.
        standIn.VersionEx = [platform](OSVERSIONINFOA* info) -> BOOL {
            info->dwMajorVersion = 4;
            info->dwPlatformId = platform;
            return TRUE;
        };
        THostprobe probe(nullptr);
        // Both keys hold "Owner" and "Company" at this point, so falling back to either would
        // show. Missing values give empty text and no exception.
        EXPECT_EQ(probe.RegOwner(), "");
        EXPECT_EQ(probe.RegCompany(), "");
    }
}

// Name and directory queries: a buffer the system says is too small is asked
// again once with the size it names; other failures give empty text; nothing
// is ever read past the buffer.
TEST(HostprobeNames, BufferHandling) {
    // Chosen to overflow the first buffers: 40 characters need 41 bytes where 16 are offered, and
    // the path of 3 + 300 = 303 characters needs 304 where 261 are offered.
    const Text longName(40, 'N');
    const Text longPath = "C:\\" + Text(300, 'p');
    struct Row {
        const char* what;
        // Installs the replaced calls and has to run before the component is constructed; check
        // looks at the finished component. Calls a row does not replace reach the real system.
        std::function<void(StandInSystem&)> arrange;
        std::function<void(const THostprobe&)> check;
    } rows[] = {
        {"long computer name asked again",
         [&](StandInSystem& c) {
             c.ComputerName = [&](LPSTR buffer, LPDWORD size) -> BOOL {
                 // First call: 16 <= 40, so it names 41 bytes, counting the NUL, and fails. Second
                 // call: 41 > 40, so the name is copied. The size is left at 41 on success, so the
                 // text has to end at its NUL and not at the reported size.
                 if (*size <= longName.size()) {
                     *size = DWORD(longName.size() + 1);
                     SetLastError(ERROR_BUFFER_OVERFLOW);
                     return FALSE;
                 }
                 strcpy(buffer, longName.c_str());
                 return TRUE;
             };
         },
         [&](const THostprobe& p) { EXPECT_EQ(p.ComputerName(), longName); }},
        {"long user name asked again",
         [&](StandInSystem& c) {
             c.UserName = [&](LPSTR buffer, LPDWORD size) -> BOOL {
                 // The name is 40 + 20 = 60 characters and needs 61 bytes, more than the 50
                 // offered first. This call signals a short buffer with a different error code
                 // from the computer name's, and both must lead to a second try.
                 if (*size <= longName.size() + 20) {
                     *size = DWORD(longName.size() + 21);
                     SetLastError(ERROR_INSUFFICIENT_BUFFER);
                     return FALSE;
                 }
                 strcpy(buffer, (longName + Text(20, 'u')).c_str());
                 return TRUE;
             };
         },
         [&](const THostprobe& p) { EXPECT_EQ(p.UserName(), longName + Text(20, 'u')); }},
        {"other failure gives empty text",
         [](StandInSystem& c) {
             c.UserName = [](LPSTR buffer, LPDWORD) -> BOOL {
                 // Leaves text in the buffer although the call fails, to show that the buffer is
                 // ignored after an error that does not concern its size.
                 strcpy(buffer, "garbage");
                 SetLastError(ERROR_ACCESS_DENIED);
                 return FALSE;
             };
         },
         [](const THostprobe& p) { EXPECT_EQ(p.UserName(), ""); }},
        {"a name filling the buffer with no NUL is not read past it",
         [](StandInSystem& c) {
             c.ComputerName = [](LPSTR buffer, LPDWORD size) -> BOOL {
                 // Fills every byte offered, 16 on the first call, and reports success. The
                 // expected text is those 16 characters, so the reader must stop at the end of the
                 // buffer when it finds no NUL.
                 memset(buffer, 'C', *size);
                 return TRUE;
             };
         },
         [](const THostprobe& p) { EXPECT_EQ(p.ComputerName(), Text(16, 'C')); }},
        {"long system directory asked again",
         [&](StandInSystem& c) {
             c.SystemDirectory = [&](LPSTR buffer, UINT size) -> UINT {
                 // The directory calls answer through their return value: the size needed
                 // including the NUL when the buffer is short (304), the length without it on
                 // success (303). A result not below the size passed in therefore means that
                 // nothing was copied.
                 if (size <= longPath.size())
                     return UINT(longPath.size() + 1);
                 strcpy(buffer, longPath.c_str());
                 return UINT(longPath.size());
             };
         },
         [&](const THostprobe& p) {
             EXPECT_EQ(p.SysDir(), longPath);
             // Only the system directory was replaced, so the other one must still be the real
             // path.
             EXPECT_EQ(p.WinDir(), DirectWindowsDirectory());
         }},
        {"failed Windows directory gives empty text",
         [](StandInSystem& c) {
             c.WindowsDirectory = [](LPSTR buffer, UINT) -> UINT {
                 strcpy(buffer, "stale");
                 // Zero is failure for this call, so the "stale" left in the buffer must not
                 // become the result.
                 return 0;
             };
         },
         [](const THostprobe& p) {
             EXPECT_EQ(p.WinDir(), "");
             EXPECT_EQ(p.SysDir(), DirectSystemDirectory());
         }},
        {"a path that keeps growing gives empty text",
         [](StandInSystem& c) {
             // Each answer asks for 10 bytes more than it was given: 261 leads to 271, and 271 to
             // 281. The second refusal has to end the attempt, as a loop that ran until the path
             // fitted would not finish.
             c.WindowsDirectory = [](LPSTR, UINT size) -> UINT { return size + 10; };
         },
         [](const THostprobe& p) { EXPECT_EQ(p.WinDir(), ""); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StandInSystem standIn;
        row.arrange(standIn);
        THostprobe probe(nullptr);
        row.check(probe);
    }
}

TEST(HostprobeNames, FirstBuffersAreSixteenAndFiftyBytes) {
    StandInSystem standIn;
    DWORD computerSize = 0, userSize = 0;
    UINT systemSize = 0, windowsSize = 0;
    standIn.ComputerName = [&](LPSTR buffer, LPDWORD size) -> BOOL {
        // Noted before the real call, which writes the length of the name into the same variable.
        computerSize = *size;
        return ::GetComputerNameA(buffer, size);
    };
    standIn.UserName = [&](LPSTR buffer, LPDWORD size) -> BOOL {
        userSize = *size;
        return ::GetUserNameA(buffer, size);
    };
    standIn.SystemDirectory = [&](LPSTR buffer, UINT size) {
        systemSize = size;
        return ::GetSystemDirectoryA(buffer, size);
    };
    standIn.WindowsDirectory = [&](LPSTR buffer, UINT size) {
        windowsSize = size;
        return ::GetWindowsDirectoryA(buffer, size);
    };
    // Construction makes all four calls. Each variable keeps the size of the latest call, so the
    // checks below describe the first buffers as long as the real names and paths fit in them.
    THostprobe probe(nullptr);
    EXPECT_EQ(computerSize, 16u);
    EXPECT_EQ(userSize, 50u);
    EXPECT_EQ(systemSize, 261u);
    EXPECT_EQ(windowsSize, 261u);
}

} // namespace
