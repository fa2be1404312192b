// hostprobe.dll's buffers and arguments: every capacity around a value's
// length, in buffers pre-filled with a sentinel that show what was written
// and where; the argument errors in the order the header gives; the texts
// for every number.
#include "FactCalls.h"

#include "support/RegistryFixtures.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

constexpr size_t kGuard = 8; // sentinel units after the capacity given

// Calls `function` (hostprobe_fact_utf8 or _utf16) with every capacity from
// 0 to the value's length + 2 in a buffer of sentinels, and checks the
// contract: the length returned; the value and its NUL when the length is
// below the capacity, else an empty string; nothing written past the capacity.
template <class Unit>
void CheckEveryCapacity(int(HOSTPROBE_CALL* function)(int, Unit*, int), int fact,
                        const std::basic_string<Unit>& value) {
    const Unit sentinel = static_cast<Unit>('#');
    const int length = static_cast<int>(value.size());
    EXPECT_EQ(function(fact, nullptr, 0), length) << "NULL and 0 ask the length";
    for (int capacity = 0; capacity <= length + 2; ++capacity) {
        SCOPED_TRACE("capacity " + std::to_string(capacity));
        std::vector<Unit> buffer(static_cast<size_t>(capacity) + kGuard, sentinel);
        ASSERT_EQ(function(fact, buffer.data(), capacity), length);
        const auto written = std::basic_string<Unit>(buffer.begin(), buffer.begin() + capacity);
        if (capacity == 0) {
            EXPECT_EQ(buffer[0], sentinel) << "nothing written with capacity 0";
        } else if (length < capacity) {
            EXPECT_EQ(written.substr(0, value.size()), value);
            EXPECT_EQ(buffer[value.size()], Unit()) << "the value's NUL";
        } else {
            EXPECT_EQ(buffer[0], Unit()) << "an empty string when the value does not fit";
        }
        for (size_t i = static_cast<size_t>(capacity); i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], sentinel) << "written past the capacity, at " << i;
    }
}

TEST(CInterfaceBuffers, EveryCapacityAroundEachValuesLength) {
    // UTF-8 and UTF-16 lengths that differ: two-, three- and four-byte characters.
    OverriddenValue owner(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner",
                          WideSz(L"Jürgen 山田 𠮷"));
    for (int fact = 0; fact < HOSTPROBE_FACT_COUNT; ++fact) {
        SCOPED_TRACE(hostprobe_fact_name(fact));
        const FactCall utf8 = Utf8Fact(fact);
        ASSERT_GE(utf8.result, 0);
        CheckEveryCapacity(hostprobe_fact_utf8, fact, utf8.utf8);
        const FactCall utf16 = Utf16Fact(fact);
        ASSERT_GE(utf16.result, 0);
        CheckEveryCapacity(hostprobe_fact_utf16, fact, utf16.utf16);
    }
    EXPECT_EQ(Utf8Fact(HOSTPROBE_REG_OWNER).utf8,
              "J\xC3\xBCrgen \xE5\xB1\xB1\xE7\x94\xB0 \xF0\xA0\xAE\xB7");
    EXPECT_EQ(Utf16Fact(HOSTPROBE_REG_OWNER).result, 12); // 𠮷 is a surrogate pair
}

// The arguments are checked in order, the fact first; an error leaves an
// empty string in a buffer that can hold one, and writes nothing else.
struct ArgumentRow {
    const char* what;
    int fact;
    bool buffer; // a buffer of kCapacity units, or NULL
    int capacity;
    int result;
};

constexpr int kCapacity = 16;

const ArgumentRow kArgumentRows[] = {
    {"fact -1", -1, true, kCapacity, HOSTPROBE_ERROR_UNKNOWN_FACT},
    {"fact HOSTPROBE_FACT_COUNT", HOSTPROBE_FACT_COUNT, true, kCapacity,
     HOSTPROBE_ERROR_UNKNOWN_FACT},
    {"fact INT_MIN", INT_MIN, true, kCapacity, HOSTPROBE_ERROR_UNKNOWN_FACT},
    {"fact INT_MAX", INT_MAX, true, kCapacity, HOSTPROBE_ERROR_UNKNOWN_FACT},
    {"unknown fact before a negative capacity", -1, true, -1, HOSTPROBE_ERROR_UNKNOWN_FACT},
    {"unknown fact before NULL with a capacity", 99, false, kCapacity,
     HOSTPROBE_ERROR_UNKNOWN_FACT},
    {"unknown fact with NULL and 0", -1, false, 0, HOSTPROBE_ERROR_UNKNOWN_FACT},
    {"capacity -1", HOSTPROBE_COMPUTER_NAME, true, -1, HOSTPROBE_ERROR_INVALID_ARGUMENT},
    {"capacity INT_MIN", HOSTPROBE_OS_VERSION, true, INT_MIN, HOSTPROBE_ERROR_INVALID_ARGUMENT},
    {"NULL with capacity 1", HOSTPROBE_USER_NAME, false, 1, HOSTPROBE_ERROR_INVALID_ARGUMENT},
    {"NULL with capacity INT_MAX", HOSTPROBE_WIN_DIR, false, INT_MAX,
     HOSTPROBE_ERROR_INVALID_ARGUMENT},
    {"NULL with a negative capacity", HOSTPROBE_SYS_DIR, false, -5,
     HOSTPROBE_ERROR_INVALID_ARGUMENT},
};

template <class Unit>
void CheckArguments(int(HOSTPROBE_CALL* function)(int, Unit*, int), const ArgumentRow& row) {
    const Unit sentinel = static_cast<Unit>('#');
    std::vector<Unit> buffer(kCapacity + kGuard, sentinel);
    EXPECT_EQ(function(row.fact, row.buffer ? buffer.data() : nullptr, row.capacity), row.result);
    const bool usable = row.buffer && row.capacity >= 1;
    EXPECT_EQ(buffer[0], usable ? Unit() : sentinel);
    for (size_t i = 1; i < buffer.size(); ++i)
        ASSERT_EQ(buffer[i], sentinel) << "written at " << i;
}

TEST(CInterfaceBuffers, ArgumentErrorsInTheirOrder) {
    for (const ArgumentRow& row : kArgumentRows) {
        SCOPED_TRACE(row.what);
        CheckArguments(hostprobe_fact_utf8, row);
        CheckArguments(hostprobe_fact_utf16, row);
    }
}

TEST(CInterfaceBuffers, AReadingErrorLeavesAnEmptyString) {
    OverriddenValue owner(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner", Dword(7));
    std::string utf8(kCapacity, '#');
    EXPECT_EQ(hostprobe_fact_utf8(HOSTPROBE_REG_OWNER, utf8.data(), kCapacity),
              HOSTPROBE_ERROR_NOT_TEXT);
    EXPECT_EQ(utf8, '\0' + std::string(kCapacity - 1, '#'));
    std::wstring utf16(kCapacity, L'#');
    EXPECT_EQ(hostprobe_fact_utf16(HOSTPROBE_REG_OWNER, utf16.data(), kCapacity),
              HOSTPROBE_ERROR_NOT_TEXT);
    EXPECT_EQ(utf16, L'\0' + std::wstring(kCapacity - 1, L'#'));
    EXPECT_EQ(hostprobe_fact_utf8(HOSTPROBE_REG_OWNER, nullptr, 0), HOSTPROBE_ERROR_NOT_TEXT);
}

TEST(CInterfaceTexts, FactNamesForEveryNumber) {
    const char* const names[] = {"ComputerName", "UserName",   "WinDir",    "SysDir",
                                 "RegOwner",     "RegCompany", "OSVersion", "OSPlatform"};
    for (int fact = 0; fact < HOSTPROBE_FACT_COUNT; ++fact)
        EXPECT_STREQ(hostprobe_fact_name(fact), names[fact]) << fact;
    for (const int unknown : {-1, HOSTPROBE_FACT_COUNT, 100, INT_MIN, INT_MAX})
        EXPECT_EQ(hostprobe_fact_name(unknown), nullptr) << unknown;
}

// A sentence of its own for each error code; for any other number the
// header's two, and never NULL.
TEST(CInterfaceTexts, AnErrorTextForEveryNumber) {
    std::vector<std::string> texts;
    for (int error = HOSTPROBE_ERROR_UNKNOWN_FACT; error >= HOSTPROBE_ERROR_FAILURE; --error) {
        SCOPED_TRACE(error);
        ASSERT_NE(hostprobe_error_text(error), nullptr);
        const std::string text = hostprobe_error_text(error);
        EXPECT_GT(text.size(), 10u);
        EXPECT_EQ(text.back(), '.');
        for (const std::string& other : texts)
            EXPECT_NE(text, other);
        texts.push_back(text);
    }
    for (const int length : {0, 42, INT_MAX})
        EXPECT_STREQ(hostprobe_error_text(length), "No error.") << length;
    for (const int unknown : {HOSTPROBE_ERROR_FAILURE - 1, -1000, INT_MIN})
        EXPECT_STREQ(hostprobe_error_text(unknown), "Unknown error.") << unknown;
    EXPECT_STREQ(hostprobe_version(), HOSTPROBE_EXPECTED_VERSION);
}

} // namespace
