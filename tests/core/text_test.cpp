// Text taken character by character in the ANSI code pages a program meets:
// UTF-8 (this test program's own, from its manifest), 1252 and the
// double-byte 932, whose second bytes may look like ASCII.
#include <hostprobe/Component.h>
#include <hostprobe/TextConversions.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <vector>

using namespace hostprobe;

namespace {

// The helpers take the code page as an argument, so the 1252 and 932 rows run in a process whose
// own code page is UTF-8.
constexpr unsigned kUtf8 = CP_UTF8;
constexpr unsigned kWestern = 1252;
constexpr unsigned kJapanese = 932;

// Several calls further down pass no code page and expect UTF-8 results, so a failure here
// explains failures there.
TEST(ProcessCodePage, IsUtf8FromTheManifest) {
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
}

// The 932 literal is written in two pieces because a hex escape takes in as many hex digits as
// follow: "\x5CA" would be read as one escape, not as a backslash byte and an "A".
TEST(TextCharacters, SplitIntoWholeCharacters) {
    struct Row {
        const char* what;
        unsigned codePage;
        Text text;
        // Lengths are in bytes, in text order, and add up to the size of the text: "Aé山𠮷" is 1 + 2
        // + 3 + 4 = 10 bytes. A byte that belongs to no whole character counts as a character of
        // length 1.
        std::vector<size_t> lengths;
    } const rows[] = {
        {"UTF-8: one character of each length", kUtf8, u8"Aé山𠮷", {1, 2, 3, 4}},
        {"UTF-8: bytes that start no character count one by one",
         kUtf8,
         "\x80\xC0\xAF\xED\xA0\x80\xF4\x90",
         {1, 1, 1, 1, 1, 1, 1, 1}},
        {"UTF-8: a character cut short at the end", kUtf8, "ab\xF0\xA0\xAE", {1, 1, 1, 1, 1}},
        {"1252: every byte a character", kWestern, "Caf\xE9", {1, 1, 1, 1}},
        {"932: a second byte that looks like a backslash",
         kJapanese,
         "\x83\x5C"
         "A\xB1",
         {2, 1, 1}},
        {"932: a first byte alone at the end", kJapanese, "A\x83", {1, 1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        std::vector<size_t> lengths;
        for (size_t position = 0; position < row.text.size();) {
            const size_t length = CharacterLength(row.text, position, row.codePage);
            // Stops the test at once, since a length of 0 before the end would leave the position
            // unchanged and the loop would never finish.
            ASSERT_GT(length, 0u);
            lengths.push_back(length);
            position += length;
        }
        EXPECT_EQ(lengths, row.lengths);
        // At the end of the text the length is 0, which is the one place where 0 is expected.
        EXPECT_EQ(CharacterLength(row.text, row.text.size(), row.codePage), 0u);
    }
}

TEST(TextCharacters, LastCharacterAndItsCode) {
    struct Row {
        const char* what;
        unsigned codePage;
        Text text;
        // A byte offset, not a character count: in "Grüße" the "ü" and "ß" take two bytes each, so
        // the "e" starts at 6.
        size_t lastStart;
        // The Unicode code whatever the code page: the bytes 83 5C in 932 give U+30BD. A byte that
        // starts no character gives U+FFFD, as does the B1 at offset 3 of the text cut short.
        char32_t code;
    } const rows[] = {
        {"UTF-8: ASCII", kUtf8, "Done.", 4, U'.'},
        {"UTF-8: two bytes", kUtf8, u8"Grüße", 6, U'e'},
        {"UTF-8: three bytes", kUtf8, u8"山", 0, 0x5C71},
        {"UTF-8: outside the Basic Multilingual Plane", kUtf8, u8"a𠮷", 1, 0x20BB7},
        {"UTF-8: a character cut short", kUtf8, "ab\xE5\xB1", 3, 0xFFFD},
        {"1252", kWestern, "Caf\xE9", 3, 0xE9},
        {"932: the last character is two bytes", kJapanese, "A\x83\x5C", 1, 0x30BD},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(LastCharacterStart(row.text, row.codePage), row.lastStart);
        // Uses the expected start rather than the computed one, so a wrong LastCharacterStart does
        // not spoil this check too.
        EXPECT_EQ(CharacterCode(row.text, row.lastStart, row.codePage), row.code);
    }
}

TEST(TextCharacters, LowerCaseCharacterByCharacter) {
    struct Row {
        const char* what;
        unsigned codePage;
        Text text;
        // The result may be longer than the text: "Ⱥ" takes two bytes and "ⱥ" three, so "ȺB" grows
        // from 3 bytes to 4. In the 932 row the second byte 0x60 becomes 0x81 while 83 5C stays as
        // it is, which lowering byte by byte would not manage.
        Text lowered;
    } const rows[] = {
        {"UTF-8: Latin", kUtf8, u8"ÉCRAN ÑANDÚ", u8"écran ñandú"},
        {"UTF-8: Greek", kUtf8, u8"ΑΘΗΝΑ Ω", u8"αθηνα ω"},
        {"UTF-8: Cyrillic", kUtf8, u8"МОСКВА", u8"москва"},
        {"UTF-8: CJK has no case", kUtf8, u8"山田TARO", u8"山田taro"},
        {"UTF-8: outside the Basic Multilingual Plane", kUtf8, u8"𠮷A", u8"𠮷a"},
        {"UTF-8: the lower case is a byte longer", kUtf8, u8"ȺB", u8"ⱥb"},
        {"UTF-8: bytes that start no character stay", kUtf8, "A\xE5\xB1Z", "a\xE5\xB1z"},
        {"1252", kWestern, "\xC9\x8A\xC4X", "\xE9\x9A\xE4x"},
        {"932: full-width letters", kJapanese,
         "\x82\x60\x83\x5C"
         "A",
         "\x82\x81\x83\x5C"
         "a"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(LowerCaseText(row.text, row.codePage), row.lowered);
    }
}

// Both kinds of slash end a directory, but in 932 a 0x5C that is the second byte of a character
// does not. A search by bytes would cut the file named 83 5C ".exe" down to ".exe".
TEST(TextCharacters, FileNameWithoutDirectory) {
    struct Row {
        const char* what;
        unsigned codePage;
        Text path;
        Text name;
    } const rows[] = {
        {"UTF-8", kUtf8, u8"C:\\Programme\\Überall\\ÉCRAN山.Demo.exe", u8"ÉCRAN山.Demo.exe"},
        {"UTF-8: forward slashes", kUtf8, u8"Z:/tmp/𠮷野.exe", u8"𠮷野.exe"},
        {"no directory", kUtf8, "a.exe", "a.exe"},
        {"1252", kWestern, "C:\\Caf\xE9\\x.exe", "x.exe"},
        // "ソ" is 0x83 0x5C: its second byte is that of "\".
        {"932: a file named with a backslash byte", kJapanese, "C:\\\x83\x5C.exe", "\x83\x5C.exe"},
        {"932: a folder named so", kJapanese, "C:\\\x83\x5C\x83\x74\x83\x67\\prog.exe", "prog.exe"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(FileNameWithoutDirectory(row.path, row.codePage), row.name);
    }
}

TEST(TextConversion, ToAndFromUtf16) {
    EXPECT_EQ(WideFromText(u8"Jürgen 山田 𠮷"), L"Jürgen 山田 𠮷");
    EXPECT_EQ(TextFromWide(L"Jürgen 山田 𠮷"), u8"Jürgen 山田 𠮷");
    EXPECT_EQ(WideFromText("J\xFCrgen", kWestern), L"Jürgen");
    // 1252 has no "山", so that character becomes "?" while the "ü" before it survives as the
    // single byte FC.
    EXPECT_EQ(TextFromWide(L"J\u00FCrgen \u5C71", kWestern), "J\xFCrgen ?");
    EXPECT_EQ(WideFromText("\x83\x5C", kJapanese), L"\u30BD");
    EXPECT_EQ(WideFromText(""), L"");
    EXPECT_EQ(TextFromWide(L""), "");
}

// The check is strict about form as well as length. C0 AF would be "/" spread over two bytes, ED
// A0 80 would be the surrogate U+D800, and F4 90 80 80 would be U+110000, one past the last code.
TEST(TextConversion, RecognisesUtf8) {
    struct Row {
        const char* what;
        Text text;
        bool utf8;
    } const rows[] = {
        {"ASCII", "plain", true},
        {"every length", u8"é山𠮷", true},
        {"empty", "", true},
        {"a 1252 byte", "Caf\xE9", false},
        {"cut short", "\xE5\xB1", false},
        {"overlong", "\xC0\xAF", false},
        {"a surrogate", "\xED\xA0\x80", false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(IsUtf8(row.text), row.utf8);
    }
    EXPECT_EQ(TextFromUtf8(u8"Größe 山"), u8"Größe 山") << "this program's code page is UTF-8";
}

// Case is ignored but accents are not: "é" and "e" differ. Texts of equal length with the same
// characters in another order differ as well.
TEST(TextComparison, IgnoresCaseInEveryScript) {
    struct Row {
        Text a;
        Text b;
        bool same;
    } const rows[] = {
        {u8"Ärger", u8"äRGER", true}, {u8"ΩMEGA", u8"ωmega", true}, {u8"Имя", u8"иМЯ", true},
        {u8"山田", u8"山田", true},   {u8"𠮷野", u8"𠮷野", true},   {u8"山田", u8"田山", false},
        {u8"é", u8"e", false},        {"abc", "ABD", false},        {"", "", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.a + " / " + row.b);
        EXPECT_EQ(SameTextIgnoringCase(row.a, row.b), row.same);
    }
}

TEST(TextComparison, FindComponentByNameInAnyScript) {
    TComponent owner(nullptr);
    const Text names[] = {u8"Überschrift", u8"Заголовок", u8"見出し𠮷"};
    // Holds plain pointers in the order of the names, so owned[0] is the component named by
    // names[0].
    std::vector<TComponent*> owned;
    for (const Text& name : names) {
        owned.push_back(new TComponent(&owner)); // the owner deletes it
        owned.back()->SetName(name);
    }
    EXPECT_EQ(owner.FindComponent(u8"ÜBERSCHRIFT"), owned[0]);
    EXPECT_EQ(owner.FindComponent(u8"заголовок"), owned[1]);
    EXPECT_EQ(owner.FindComponent(u8"見出し𠮷"), owned[2]);
    // The whole name has to match: the beginning of an existing name finds nothing, and neither
    // does the name without its umlaut.
    EXPECT_EQ(owner.FindComponent(u8"見出し"), nullptr);
    EXPECT_EQ(owner.FindComponent(u8"Uberschrift"), nullptr);
}

} // namespace
