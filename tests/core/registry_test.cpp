// The registry accessor against the real registry, on a scratch key, and
// through the system-call seam for what the registry cannot be made to do.
#include "support/StandInSystem.h"
#include "support/RegistryFixtures.h"

#include <hostprobe/Exceptions.h>
#include <hostprobe/Registry.h>

#include <gtest/gtest.h>

#include <optional>

using namespace hostprobe;

namespace {

constexpr const char* ScratchPath = "Software\\HostprobeTests\\Registry";

// Reads `name` and gives either its text or the message of the error raised.
struct ReadOutcome {
    std::optional<Text> text;
    Text error;
};

ReadOutcome Read(const TRegistry& registry, const Text& name) {
    try {
        return {registry.ReadString(name), ""};
    } catch (const ERegistryException& e) {
        return {std::nullopt, e.Message()};
    }
}

struct ValueShape {
    const char* what;
    std::optional<RegistryData> data; // nothing: the value is missing
    std::optional<Text> text;         // the text read, or nothing when it raises
    const char* error;                // the expected message when it raises
};

const ValueShape kShapes[] = {
    {"text with a terminating NUL", Sz("Alice Example"), Text("Alice Example"), ""},
    {"text without a terminating NUL", RegistryData{REG_SZ, Bytes("no end", false)}, Text("no end"),
     ""},
    {"text with an inner NUL", RegistryData{REG_SZ, Bytes(Text("front\0back", 10))}, Text("front"),
     ""},
    {"expandable text stays unexpanded", ExpandSz("%SystemRoot%\\owner"),
     Text("%SystemRoot%\\owner"), ""},
    {"expandable text without a NUL", RegistryData{REG_EXPAND_SZ, Bytes("%TEMP%", false)},
     Text("%TEMP%"), ""},
    {"long text", Sz(Text(5000, 'x')), Text(5000, 'x'), ""},
    {"ANSI text", Sz("Caf\xE9 M\xFCller"), Text("Caf\xE9 M\xFCller"), ""},
    {"zero-size REG_SZ", RegistryData{REG_SZ, {}}, Text(), ""},
    {"zero-size REG_EXPAND_SZ", RegistryData{REG_EXPAND_SZ, {}}, Text(), ""},
    {"zero-size REG_DWORD", RegistryData{REG_DWORD, {}}, Text(), ""},
    {"zero-size REG_BINARY", RegistryData{REG_BINARY, {}}, Text(), ""},
    {"zero-size REG_MULTI_SZ", RegistryData{REG_MULTI_SZ, {}}, Text(), ""},
    {"zero-size REG_NONE", RegistryData{REG_NONE, {}}, Text(), ""},
    {"missing value", std::nullopt, Text(), ""},
    {"REG_DWORD", Dword(42), std::nullopt, "Invalid data type for 'Value'"},
    {"REG_BINARY", RegistryData{REG_BINARY, {1, 2, 3}}, std::nullopt,
     "Invalid data type for 'Value'"},
    {"REG_MULTI_SZ", RegistryData{REG_MULTI_SZ, Bytes(Text("ab\0cd\0", 6))}, std::nullopt,
     "Invalid data type for 'Value'"},
    {"REG_NONE with data", RegistryData{REG_NONE, {0, 0}}, std::nullopt,
     "Invalid data type for 'Value'"},
    {"REG_QWORD", RegistryData{REG_QWORD, {1, 0, 0, 0, 0, 0, 0, 0}}, std::nullopt,
     "Invalid data type for 'Value'"},
};

TEST(RegistryReadString, ValueShapes) {
    ScratchKey scratch(HKEY_CURRENT_USER, ScratchPath);
    for (const ValueShape& shape : kShapes) {
        SCOPED_TRACE(shape.what);
        DeleteValue(HKEY_CURRENT_USER, ScratchPath, "Value");
        if (shape.data)
            scratch.Set("Value", *shape.data);

        TRegistry registry;
        registry.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(registry.OpenKeyReadOnly(ScratchPath));
        const ReadOutcome outcome = Read(registry, "Value");
        EXPECT_EQ(outcome.text, shape.text);
        EXPECT_EQ(outcome.error, shape.error);
    }
}

// This program keeps the system's code page (1252), which cannot hold "山":
// the guard must still put such a value back byte for byte.
TEST(RegistryFixtures, SavedValuePutsBackTextInAnyScript) {
    ScratchKey scratch(HKEY_CURRENT_USER, ScratchPath);
    const RegistryData original = WideSz(L"Jürgen 山田 𠮷");
    scratch.Set("Value", original);
    {
        SavedValue saved(HKEY_CURRENT_USER, ScratchPath, "Value");
        scratch.Set("Value", Sz("changed"));
    }
    const auto restored = ReadWideValue(HKEY_CURRENT_USER, ScratchPath, "Value");
    ASSERT_TRUE(restored.has_value());
    EXPECT_EQ(restored->type, original.type);
    EXPECT_EQ(restored->bytes, original.bytes);
}

TEST(RegistryReadString, MessageNamesTheValue) {
    ScratchKey scratch(HKEY_CURRENT_USER, ScratchPath);
    scratch.Set("RegisteredOrganization", Dword(7));
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKeyReadOnly(ScratchPath));
    EXPECT_EQ(Read(registry, "RegisteredOrganization").error,
              "Invalid data type for 'RegisteredOrganization'");
}

TEST(RegistryOpenKey, Paths) {
    ScratchKey scratch(HKEY_CURRENT_USER, ScratchPath);
    scratch.Set("Where", Sz("top"));
    ScratchKey child(HKEY_CURRENT_USER, "Software\\HostprobeTests\\Registry\\Child");
    child.Set("Where", Sz("child"));

    struct Row {
        const char* path;
        bool opens;
        const char* where;
    } rows[] = {
        {"Child", true, "child"}, {"\\Child", true, "child"}, // a leading backslash is dropped
        {"", true, "top"},                                    // the root key itself
        {"Missing", false, ""},   {"\\Missing\\Deeper", false, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        TRegistry registry;
        registry.SetRootKey(scratch.Handle());
        EXPECT_EQ(registry.OpenKeyReadOnly(row.path), row.opens);
        EXPECT_EQ(registry.ReadString("Where"), row.where);
    }
    // Opening does not create a missing key.
    EXPECT_FALSE(ReadValue(HKEY_CURRENT_USER, "Software\\HostprobeTests\\Registry\\Missing", "")
                     .has_value());
    HKEY missing = nullptr;
    EXPECT_NE(RegOpenKeyExA(scratch.Handle(), "Missing", 0, KEY_READ, &missing), ERROR_SUCCESS);
}

constexpr bool kProcessIs64Bit = sizeof(void*) == 8;

// Read access, and a view flag only where it names another view than the
// process's own: the 64-bit copy from a 32-bit process under WoW64, the
// 32-bit copy from a 64-bit process.
TEST(RegistryOpenKey, AsksForReadAccessAndTheViewOnlyWhereThereIsAChoice) {
    struct Row {
        const char* what;
        TRegistryView view;
        bool wow64;
        REGSAM access;
    } const rows[] = {
        {"process, native", TRegistryView::Process, false, KEY_READ},
        {"process, under WoW64", TRegistryView::Process, true, KEY_READ},
        {"64-bit, native", TRegistryView::View64, false, KEY_READ},
        {"64-bit, under WoW64", TRegistryView::View64, true, KEY_READ | KEY_WOW64_64KEY},
        {"32-bit, native", TRegistryView::View32, false,
         kProcessIs64Bit ? KEY_READ | KEY_WOW64_32KEY : KEY_READ},
        {"32-bit, under WoW64", TRegistryView::View32, true,
         kProcessIs64Bit ? KEY_READ | KEY_WOW64_32KEY : KEY_READ},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StandInSystem standIn;
        standIn.Wow64 = [&row] { return row.wow64; };
        TRegistry registry(row.view);
        EXPECT_EQ(registry.View(), row.view);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        EXPECT_TRUE(registry.OpenKeyReadOnly("\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"));
        ASSERT_EQ(standIn.OpenAccess.size(), 1u);
        EXPECT_EQ(standIn.OpenAccess[0], row.access);
    }
}

bool ProcessUnderWow64() {
    BOOL wow64 = FALSE;
    return IsWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

// HKLM\SOFTWARE has a 32- and a 64-bit copy on 64-bit Windows: each view
// reads its own, and the default the process's (the 64-bit copy in a 64-bit
// program, the 32-bit one in a 32-bit program).
TEST(RegistryOpenKey, ReadsTheViewAskedFor) {
    if (!kProcessIs64Bit && !ProcessUnderWow64())
        GTEST_SKIP() << "32-bit Windows keeps one copy of the registry";
    const char* path = "SOFTWARE\\HostprobeTests\\View";
    ScratchKey copy64(HKEY_LOCAL_MACHINE, path, KEY_WOW64_64KEY);
    copy64.Set("Where", Sz("64-bit copy"));
    ScratchKey copy32(HKEY_LOCAL_MACHINE, path, KEY_WOW64_32KEY);
    copy32.Set("Where", Sz("32-bit copy"));
    struct Row {
        const char* what;
        std::optional<TRegistryView> view; // nothing: the default
        const char* read;
    } const rows[] = {
        {"default", std::nullopt, kProcessIs64Bit ? "64-bit copy" : "32-bit copy"},
        {"process", TRegistryView::Process, kProcessIs64Bit ? "64-bit copy" : "32-bit copy"},
        {"64-bit", TRegistryView::View64, "64-bit copy"},
        {"32-bit", TRegistryView::View32, "32-bit copy"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TRegistry registry;
        if (row.view)
            registry.SetView(*row.view);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(registry.OpenKeyReadOnly(Text("\\") + path));
        EXPECT_EQ(registry.ReadString("Where"), row.read);
    }
    // Changing the view closes the open key, as changing the root does.
    TRegistry registry(TRegistryView::View32);
    registry.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenKeyReadOnly(path));
    registry.SetView(TRegistryView::View64);
    EXPECT_EQ(registry.ReadString("Where"), "");
}

TEST(RegistryLifetime, EveryOpenedKeyIsClosed) {
    ScratchKey scratch(HKEY_CURRENT_USER, ScratchPath);
    scratch.Set("Bad", Dword(1));
    StandInSystem standIn;
    {
        TRegistry registry;
        registry.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(registry.OpenKeyReadOnly(ScratchPath));
        ASSERT_TRUE(registry.OpenKeyReadOnly(ScratchPath)); // the first one is closed
        EXPECT_EQ(standIn.OpenKeys, 1);
        EXPECT_THROW(registry.ReadString("Bad"), ERegistryException);
        EXPECT_EQ(standIn.OpenKeys, 1);
    }
    EXPECT_EQ(standIn.OpenKeys, 0);
    {
        TRegistry registry;
        registry.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(registry.OpenKeyReadOnly(ScratchPath));
        registry.SetRootKey(HKEY_LOCAL_MACHINE); // changing the root closes the key
        EXPECT_EQ(standIn.OpenKeys, 0);
        EXPECT_EQ(registry.ReadString("Bad"), ""); // no key open: nothing to read
    }
}

// What the registry cannot be made to do on demand: the value changes between
// the size query and the data query.
TEST(RegistryReadString, SecondQueryDecides) {
    ScratchKey scratch(HKEY_CURRENT_USER, ScratchPath);
    scratch.Set("RegisteredOwner", Sz("Owner"));
    struct Row {
        const char* what;
        LONG secondStatus;
        DWORD secondType;
        std::optional<Text> text;
        const char* error;
    } rows[] = {
        {"value vanished", ERROR_FILE_NOT_FOUND, REG_SZ, std::nullopt,
         "Failed to get data for 'RegisteredOwner'"},
        {"value grew", ERROR_MORE_DATA, REG_SZ, std::nullopt,
         "Failed to get data for 'RegisteredOwner'"},
        {"vanished, and of a wrong type", ERROR_FILE_NOT_FOUND, REG_DWORD, std::nullopt,
         "Failed to get data for 'RegisteredOwner'"},
        {"became a number", ERROR_SUCCESS, REG_DWORD, std::nullopt,
         "Invalid data type for 'RegisteredOwner'"},
        {"became expandable text", ERROR_SUCCESS, REG_EXPAND_SZ, Text("Owner"), ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        StandInSystem standIn;
        bool dataFetched = false;
        standIn.QueryValue = [&](HKEY key, LPCSTR name, LPDWORD type, LPBYTE data, LPDWORD size,
                                 int number) -> LONG {
            const LONG status = ::RegQueryValueExA(key, name, nullptr, type, data, size);
            if (number == 1)
                return status;
            dataFetched = data != nullptr;
            *type = row.secondType;
            return row.secondStatus == ERROR_SUCCESS ? status : row.secondStatus;
        };
        TRegistry registry;
        registry.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(registry.OpenKeyReadOnly(ScratchPath));
        const ReadOutcome outcome = Read(registry, "RegisteredOwner");
        EXPECT_EQ(outcome.text, row.text);
        EXPECT_EQ(outcome.error, row.error);
        EXPECT_TRUE(dataFetched); // the data is fetched before its type is tested
    }
}

// The first query says a type that is not text: the second query's type counts.
TEST(RegistryReadString, FirstQueryTypeIsNotTrusted) {
    ScratchKey scratch(HKEY_CURRENT_USER, ScratchPath);
    scratch.Set("Value", Sz("text"));
    StandInSystem standIn;
    standIn.QueryValue = [](HKEY key, LPCSTR name, LPDWORD type, LPBYTE data, LPDWORD size,
                            int number) -> LONG {
        const LONG status = ::RegQueryValueExA(key, name, nullptr, type, data, size);
        if (number == 1)
            *type = REG_BINARY;
        return status;
    };
    TRegistry registry;
    registry.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.OpenKeyReadOnly(ScratchPath));
    EXPECT_EQ(registry.ReadString("Value"), "text");
}

} // namespace
