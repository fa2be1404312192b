// The component's rules one fact at a time (the facts' reader), as THostprobe
// reads them (char: the ANSI calls) and the console program and hostprobe.dll
// (wchar_t: the UTF-16 calls): the same facts as THostprobe, each with only
// its own calls, and through the seam the registry answers the system cannot
// be made to give.
#include "support/StandInSystem.h"
#include "support/RegistryFixtures.h"
#include "support/WideText.h"

#include <hostprobe/facts/FactReader.h>

#include <hostprobe/Hostprobe.h>

#include <gtest/gtest.h>

#include <optional>

using namespace hostprobe;

namespace {

const char* const kNt = "RegOpenKeyEx SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

struct ReaderRow {
    TFact fact;
    const char* property; // THostprobe's
    std::vector<std::string> ansiCalls;
    std::vector<std::string> wideCalls;
};

const ReaderRow kReaderRows[] = {
    {TFact::ComputerName, "ComputerName", {"GetComputerName"}, {"GetComputerNameW"}},
    {TFact::UserName, "UserName", {"GetUserName"}, {"GetUserNameW"}},
    {TFact::WinDir, "WinDir", {"GetWindowsDirectory"}, {"GetWindowsDirectoryW"}},
    {TFact::SysDir, "SysDir", {"GetSystemDirectory"}, {"GetSystemDirectoryW"}},
    {TFact::RegOwner,
     "RegOwner",
     {"GetVersionEx", kNt, "RegQueryValueEx RegisteredOwner", "RegQueryValueEx RegisteredOwner",
      "RegCloseKey"},
     {"GetVersionExW", kNt, "RegQueryValueExW RegisteredOwner", "RegQueryValueExW RegisteredOwner",
      "RegCloseKey"}},
    {TFact::RegCompany,
     "RegCompany",
     {"GetVersionEx", kNt, "RegQueryValueEx RegisteredOrganization",
      "RegQueryValueEx RegisteredOrganization", "RegCloseKey"},
     {"GetVersionExW", kNt, "RegQueryValueExW RegisteredOrganization",
      "RegQueryValueExW RegisteredOrganization", "RegCloseKey"}},
    {TFact::OSVersion, "OSVersion", {"GetVersionEx"}, {"GetVersionExW"}},
    {TFact::OSPlatform, "OSPlatform", {"GetVersionEx"}, {"GetVersionExW"}},
};

// This program's code page is UTF-8 (its manifest), so the component's texts
// and the UTF-16 ones hold the same characters.
TEST(FactReader, EachFactAsTheComponentHasItWithItsOwnCallsOnly) {
    OverriddenValue owner(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner",
                          WideSz(L"Jürgen Groß 山田 𠮷"));
    OverriddenValue organization(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOrganization",
                                 WideSz(L"Ωmega Ørsted & Søn"));
    const THostprobe probe(nullptr);
    for (const ReaderRow& row : kReaderRows) {
        SCOPED_TRACE(row.property);
        Text expected;
        for (const TPublishedProperty& property : probe.PublishedProperties())
            if (std::string(property.Name) == row.property)
                expected = property.Read(probe);
        {
            StandInSystem standIn;
            Text value = "sentinel";
            EXPECT_EQ(ReadFact(row.fact, value), TReadStatus::Read);
            EXPECT_EQ(value, expected);
            EXPECT_EQ(standIn.Calls, row.ansiCalls);
            EXPECT_EQ(standIn.OpenKeys, 0);
        }
        {
            StandInSystem standIn;
            std::wstring value = L"sentinel";
            EXPECT_EQ(ReadFact(row.fact, value), TReadStatus::Read);
            EXPECT_EQ(value, WideOf(expected));
            EXPECT_EQ(standIn.Calls, row.wideCalls);
            EXPECT_EQ(standIn.OpenKeys, 0);
        }
    }
}

// What the registry cannot be made to do on demand: the value changes between
// the size query and the data query. The second query decides, for either
// character type, and a failing fact leaves its text empty.
struct SecondQueryRow {
    const char* what;
    LONG secondStatus;
    DWORD secondType;
    TReadStatus status;
    const char* text;
};

const SecondQueryRow kSecondQueries[] = {
    {"grew: ERROR_MORE_DATA", ERROR_MORE_DATA, REG_SZ, TReadStatus::Changed, ""},
    {"vanished", ERROR_FILE_NOT_FOUND, REG_SZ, TReadStatus::Changed, ""},
    {"became a number", ERROR_SUCCESS, REG_DWORD, TReadStatus::NotText, ""},
    {"became expandable text", ERROR_SUCCESS, REG_EXPAND_SZ, TReadStatus::Read, "Owner"},
};

TEST(FactReader, TheSecondRegistryQueryDecides) {
    OverriddenValue owner(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner", Sz("Owner"));
    for (const SecondQueryRow& row : kSecondQueries) {
        SCOPED_TRACE(row.what);
        StandInSystem standIn;
        // The owner's second query answers as the row says.
        auto answer = [&row](bool owner, LONG status, LPDWORD type, int number) {
            if (!owner || number == 1)
                return status;
            *type = row.secondType;
            return row.secondStatus == ERROR_SUCCESS ? status : row.secondStatus;
        };
        standIn.QueryValue = [&](HKEY key, LPCSTR name, LPDWORD type, LPBYTE data, LPDWORD size,
                                 int number) {
            return answer(std::string(name) == "RegisteredOwner",
                          ::RegQueryValueExA(key, name, nullptr, type, data, size), type, number);
        };
        standIn.QueryValueW = [&](HKEY key, LPCWSTR name, LPDWORD type, LPBYTE data, LPDWORD size,
                                  int number) {
            return answer(std::wstring(name) == L"RegisteredOwner",
                          ::RegQueryValueExW(key, name, nullptr, type, data, size), type, number);
        };
        Text ansi = "sentinel";
        EXPECT_EQ(ReadFact(TFact::RegOwner, ansi), row.status);
        EXPECT_EQ(ansi, row.text);
        std::wstring wide = L"sentinel";
        EXPECT_EQ(ReadFact(TFact::RegOwner, wide), row.status);
        EXPECT_EQ(wide, WideOf(row.text));
        EXPECT_EQ(standIn.OpenKeys, 0);
        // The other registration fact is read on its own, whatever this one did.
        Text company;
        EXPECT_EQ(ReadFact(TFact::RegCompany, company), TReadStatus::Read);
    }
}

// UTF-16 data of an odd number of bytes ends in half a character, which is
// left out; data without a NUL is read whole.
TEST(FactReader, Utf16RegistryDataOfAnyLength) {
    struct Row {
        const char* what;
        std::vector<BYTE> bytes;
        const wchar_t* text;
    } const rows[] = {
        {"an odd byte after a character", {'A', 0, 'B'}, L"A"},
        {"one byte", {'A'}, L""},
        {"no NUL", {'A', 0, 'B', 0}, L"AB"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        OverriddenValue owner(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner",
                              RegistryData{REG_SZ, row.bytes, true});
        std::wstring value = L"sentinel";
        EXPECT_EQ(ReadFact(TFact::RegOwner, value), TReadStatus::Read);
        EXPECT_EQ(value, row.text);
    }
}

} // namespace
