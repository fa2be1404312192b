// hostprobe.dll on registration values of every shape, written to the real
// registry (the 64-bit view) with the UTF-16 calls: each value reads as its
// text or fails with its own error code, and the other seven facts come
// through intact whatever it holds.
#include "FactCalls.h"

#include "support/RegistryFixtures.h"
#include "support/SystemFacts.h"
#include "support/WideText.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// UTF-16 data of `type`, with its NUL or without.
RegistryData Wide(DWORD type, const std::wstring& text, bool terminated = true) {
    // c_str() guarantees a NUL after the last character, so reading one unit past size() is valid
    // when `terminated` is set.
    const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    // The size is in bytes and counts inner NULs: "Owner" takes (5 + 1) * 2 = 12 bytes, or 10
    // without its NUL.
    const size_t size = (text.size() + (terminated ? 1 : 0)) * sizeof(wchar_t);
    return {type, std::vector<BYTE>(bytes, bytes + size), true};
}

// Takes the bytes as they are, for data that Wide cannot make: no bytes at all, an odd number of
// them, or values that are not text.
RegistryData Raw(DWORD type, std::vector<BYTE> bytes) {
    return {type, std::move(bytes), true};
}

const char* const kOwner = "RegisteredOwner";
const char* const kOrganization = "RegisteredOrganization";

// One registration value to write and what reading it must give. A `result` of 0 stands for
// success; the call itself then returns the length of `text`.
struct ShapeRow {
    const char* what;
    const char* valueName;
    std::optional<RegistryData> data; // nothing: the value is missing
    int result;                       // 0: it reads as `text`; else the error code
    std::wstring text;
};

// Must stay above kShapes, whose initializer copies it: objects in one source file are initialized
// in order of definition.
const std::wstring kLong(100000, L'x'); // far beyond any first buffer

// Texts with inner NULs are built with an explicit length, as a plain literal would end at the
// first one: "Ada\0Lovelace\0" is 3 + 1 + 8 + 1 = 13 units, and Wide adds the closing NUL of the
// list. Data of size zero reads as empty text whatever its type, while the same non-text types
// with data give HOSTPROBE_ERROR_NOT_TEXT. The five-byte row holds two whole units and a stray
// byte, which is dropped, leaving "AB".
const ShapeRow kShapes[] = {
    {"REG_SZ", kOwner, Wide(REG_SZ, L"Ada Lovelace"), 0, L"Ada Lovelace"},
    {"REG_EXPAND_SZ, unexpanded", kOrganization, Wide(REG_EXPAND_SZ, L"%SystemRoot%\\owner"), 0,
     L"%SystemRoot%\\owner"},
    {"REG_MULTI_SZ", kOwner, Wide(REG_MULTI_SZ, std::wstring(L"Ada\0Lovelace\0", 13)),
     HOSTPROBE_ERROR_NOT_TEXT, L""},
    {"REG_DWORD", kOrganization, Dword(42), HOSTPROBE_ERROR_NOT_TEXT, L""},
    {"REG_QWORD", kOwner, Raw(REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}), HOSTPROBE_ERROR_NOT_TEXT, L""},
    {"REG_BINARY", kOrganization, Raw(REG_BINARY, {'A', 0, 'd', 0}), HOSTPROBE_ERROR_NOT_TEXT, L""},
    {"REG_NONE with data", kOwner, Raw(REG_NONE, {0, 0}), HOSTPROBE_ERROR_NOT_TEXT, L""},
    {"empty REG_SZ", kOrganization, Wide(REG_SZ, L""), 0, L""},
    {"zero-size REG_SZ", kOwner, Raw(REG_SZ, {}), 0, L""},
    {"zero-size REG_MULTI_SZ", kOrganization, Raw(REG_MULTI_SZ, {}), 0, L""},
    {"zero-size REG_DWORD", kOwner, Raw(REG_DWORD, {}), 0, L""},
    {"zero-size REG_BINARY", kOrganization, Raw(REG_BINARY, {}), 0, L""},
    {"zero-size REG_NONE", kOwner, Raw(REG_NONE, {}), 0, L""},
    {"missing", kOrganization, std::nullopt, 0, L""},
    {"100,000 characters", kOwner, Wide(REG_SZ, kLong), 0, kLong},
    {"Latin with accents", kOwner, Wide(REG_SZ, L"Jürgen Groß, Ångström, Çağdaş"), 0,
     L"Jürgen Groß, Ångström, Çağdaş"},
    {"Greek", kOrganization, Wide(REG_SZ, L"Ωμέγα Α.Ε."), 0, L"Ωμέγα Α.Ε."},
    {"CJK", kOwner, Wide(REG_SZ, L"山田太郎 株式会社"), 0, L"山田太郎 株式会社"},
    {"outside the Basic Multilingual Plane", kOrganization, Wide(REG_SZ, L"𠮷野家 😀"), 0,
     L"𠮷野家 😀"},
    {"right to left", kOwner, Wide(REG_SZ, L"שלום עולם, مرحبا"), 0, L"שלום עולם, مرحبا"},
    {"no NUL", kOrganization, Wide(REG_SZ, L"Analytical Engines", false), 0, L"Analytical Engines"},
    {"an inner NUL", kOwner, Wide(REG_SZ, std::wstring(L"Ada\0Eve", 7)), 0, L"Ada"},
    {"an odd number of bytes", kOrganization, Raw(REG_SZ, {'A', 0, 'B', 0, 'C'}), 0, L"AB"},
    // A lone surrogate: UTF-16 gives it as it is; UTF-8 as Windows converts it.
    {"UTF-16 that is not well formed", kOwner,
     Wide(REG_SZ, std::wstring(1, wchar_t(0xD800)) + L"x"), 0,
     std::wstring(1, wchar_t(0xD800)) + L"x"},
};

// Writes under HKEY_LOCAL_MACHINE, so the process normally has to run elevated.
TEST(CInterfaceRegistry, EveryShapeCostsItsOwnFactOnly) {
    SavedValue owner(HKEY_LOCAL_MACHINE, NtCurrentVersion, kOwner);
    SavedValue organization(HKEY_LOCAL_MACHINE, NtCurrentVersion, kOrganization);
    for (const ShapeRow& row : kShapes) {
        SCOPED_TRACE(row.what);
        // Both values are reset for each row, so no shape carries over from the row before, and
        // the value not under test has a known text to check further down.
        WriteValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, kOwner, Wide(REG_SZ, L"Owner"));
        WriteValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, kOrganization,
                   Wide(REG_SZ, L"Organization"));
        // A row without data deletes the value that was just written, so there is always one to
        // delete.
        if (row.data)
            WriteValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, row.valueName, *row.data);
        else
            DeleteValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, row.valueName);
        // Converted to std::string to compare the characters; two `const char*` would compare
        // addresses.
        const bool isOwner = std::string(row.valueName) == kOwner;
        const int fact = isOwner ? HOSTPROBE_REG_OWNER : HOSTPROBE_REG_COMPANY;

        const FactCall utf16 = Utf16Fact(fact);
        const FactCall utf8 = Utf8Fact(fact);
        if (row.result == 0) {
            // Lengths leave out the NUL and count units of their own encoding: "𠮷野家 😀" is 2 + 1 +
            // 1 + 1 + 2 = 7 in UTF-16 and 4 + 3 + 3 + 1 + 4 = 15 in UTF-8.
            EXPECT_EQ(utf16.result, static_cast<int>(row.text.size()));
            // Compared inside EXPECT_TRUE so that a failure prints only the size, not 100,000
            // characters.
            EXPECT_TRUE(utf16.utf16 == row.text) << "UTF-16 text of " << utf16.utf16.size();
            EXPECT_EQ(utf8.utf8, Utf8Of(row.text));
            EXPECT_EQ(utf8.result, static_cast<int>(Utf8Of(row.text).size()));
        } else {
            // An error does not depend on the encoding: both functions must return the same code.
            EXPECT_EQ(utf16.result, row.result);
            EXPECT_EQ(utf8.result, row.result);
        }

        // The other facts, the other registration value among them.
        const struct {
            // The registration fact listed here is the one the row leaves alone, so it must still
            // read as the text written at the start of the round.
            int fact;
            std::wstring expected;
        } others[] = {
            {HOSTPROBE_COMPUTER_NAME, DirectComputerNameW()},
            {HOSTPROBE_USER_NAME, DirectUserNameW()},
            {HOSTPROBE_WIN_DIR, DirectWindowsDirectoryW()},
            {HOSTPROBE_SYS_DIR, DirectSystemDirectoryW()},
            {isOwner ? HOSTPROBE_REG_COMPANY : HOSTPROBE_REG_OWNER,
             isOwner ? L"Organization" : L"Owner"},
            {HOSTPROBE_OS_VERSION, DirectVersionTextW()},
            {HOSTPROBE_OS_PLATFORM, DirectPlatformNameW()},
        };
        for (const auto& other : others) {
            // Nests inside the row's trace, so a failure names both the shape and the fact it
            // disturbed.
            SCOPED_TRACE(hostprobe_fact_name(other.fact));
            const FactCall otherUtf16 = Utf16Fact(other.fact);
            // Negative results are the error codes; an empty text with length 0 would pass here
            // and is left to the comparison below.
            EXPECT_GE(otherUtf16.result, 0);
            EXPECT_EQ(otherUtf16.utf16, other.expected);
            EXPECT_EQ(Utf8Fact(other.fact).utf8, Utf8Of(other.expected));
        }
    }
}

} // namespace
