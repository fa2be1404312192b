// The texts hostprobe.exe prints, made in the program's own process.
#include "Format.h"

#include <gtest/gtest.h>

namespace {

// `json` is the complete expected literal, with its surrounding quotes.
struct JsonRow {
    const char* name;
    std::string text;
    std::string json;
};

// The raw strings hold the JSON exactly as written, so R"("C:\\")" has two backslashes for the one
// in the input. The NUL row gives its length, 3, because a string built from the bare literal
// would end at the NUL and hold only "a".
const JsonRow kJsonStrings[] = {
    {"empty", "", R"("")"},
    {"plain", "C:\\", R"("C:\\")"},
    {"quote", "say \"hi\"", R"("say \"hi\"")"},
    {"backslashes", "\\\\server\\share", R"("\\\\server\\share")"},
    {"slash stays", "a/b", R"("a/b")"},
    {"short escapes", "\b\f\n\r\t", R"("\b\f\n\r\t")"},
    {"NUL", std::string("a\0b", 3), R"("a\u0000b")"},
    {"other controls", "\x01\x1b\x1f", R"("\u0001\u001b\u001f")"},
    {"delete stays", "\x7f", "\"\x7f\""},
    {"UTF-8 stays", "J\xc3\xbcrgen \xe5\xb1\xb1\xe7\x94\xb0 \xf0\x9f\x98\x80",
     "\"J\xc3\xbcrgen \xe5\xb1\xb1\xe7\x94\xb0 \xf0\x9f\x98\x80\""},
};

TEST(ConsoleFormat, JsonStringEscapesQuoteBackslashAndControlsOnly) {
    for (const JsonRow& row : kJsonStrings) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(JsonString(row.text), row.json);
    }
}

// The table above has only some of the control characters; this loop goes through all 32, from 0
// to 0x1F, and accepts whichever escape form is used.
TEST(ConsoleFormat, JsonStringLeavesNoControlCharacterRaw) {
    for (int c = 0; c < 0x20; ++c) {
        SCOPED_TRACE(c);
        const std::string json = JsonString(std::string(1, static_cast<char>(c)));
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise compare as
        // negative and fail.
        for (const char written : json)
            EXPECT_GE(static_cast<unsigned char>(written), 0x20);
    }
}

// OSVersion comes before ComputerName on purpose: output sorted by name would fail. An empty list
// still gives both braces, each on its own line, and the last pair has no comma after it.
TEST(ConsoleFormat, JsonObjectKeepsTheGivenOrder) {
    struct Row {
        const char* name;
        std::vector<TFactText> facts;
        std::string json;
    } const rows[] = {
        {"none", {}, "{\r\n}\r\n"},
        {"two",
         {{"OSVersion", "6.1 (7601.)"}, {"ComputerName", "a\"b"}},
         "{\r\n  \"OSVersion\": \"6.1 (7601.)\",\r\n  \"ComputerName\": \"a\\\"b\"\r\n}\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormatJson(row.facts), row.json);
    }
}

// The longest label present sets the column. "Registered Owner:" has 17 characters, so values
// start after 18: "Computer Name:" (14) gets 4 spaces and "Platform:" (9) gets 9. The empty owner
// gets no padding, so its line has no trailing blanks.
TEST(ConsoleFormat, ListAlignsTheValuesAndEndsEmptyOnesAtTheColon) {
    const std::vector<TFactText> facts = {
        {"ComputerName", "PC"}, {"RegOwner", ""}, {"OSPlatform", "Windows NT"}};
    EXPECT_EQ(FormatList(facts), "Computer Name:    PC\r\n"
                                 "Registered Owner:\r\n"
                                 "Platform:         Windows NT\r\n");
}

// These labels also appear in the list that the program tests read, so a changed label has to be
// changed there too.
TEST(ConsoleFormat, EveryPropertyHasAHumanLabel) {
    struct Row {
        const char* name;
        const char* label;
    } const rows[] = {
        {"ComputerName", "Computer Name"}, {"UserName", "User Name"},
        {"WinDir", "Windows Dir"},         {"SysDir", "Windows System Dir"},
        {"RegOwner", "Registered Owner"},  {"RegCompany", "Registered Company"},
        {"OSVersion", "Windows Version"},  {"OSPlatform", "Platform"},
        {"SomethingNew", "SomethingNew"}, // a property added later shows its name
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FactLabel(row.name), row.label);
    }
}

TEST(ConsoleFormat, UsageNamesEveryPropertyWithinEightyColumns) {
    const std::vector<std::string> names = {"ComputerName", "UserName",  "WinDir",
                                            "SysDir",       "RegOwner",  "RegCompany",
                                            "OSVersion",    "OSPlatform"};
    const std::string usage = UsageText(names);
    for (const std::string& name : names)
        EXPECT_NE(usage.find(name), std::string::npos) << name;
    // Walks the usage text line by line. `end - start` is the width without CR LF, so a line may
    // have 79 characters at most, and `end + 2` steps over the CR LF to the next line.
    size_t start = 0;
    while (start < usage.size()) {
        const size_t end = usage.find("\r\n", start);
        // This has to be an ASSERT: with npos, `end + 2` would wrap round to 1 and the loop would
        // start over without end.
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        EXPECT_LT(end - start, 80u) << usage.substr(start, end - start);
        // The split is at CR LF only, so an LF without its CR would stay inside a line; this finds
        // it.
        EXPECT_EQ(usage.substr(start, end - start).find('\n'), std::string::npos);
        start = end + 2;
    }
}

// The list, usage errors and --get in a console window show a text so that
// it stays on its line and cannot steer the terminal that shows it.
struct VisibleRow {
    const char* name;
    std::string text;
    std::string shown;
};

// Some literals are split in two because a hex escape takes in every hex digit that follows:
// "\x85b" would be read as one escape. The C1 controls are two bytes in UTF-8, so U+0085 is C2 85,
// while a lone 9B is no valid UTF-8 and becomes U+FFFD (EF BF BD). A sequence cut short gives one
// U+FFFD for each byte left over, so E2 80 gives two.
const VisibleRow kVisibleTexts[] = {
    {"empty", "", ""},
    {"Windows path stays", "C:\\Windows\\system32", "C:\\Windows\\system32"},
    {"UNC path stays", "\\\\server\\share\\", "\\\\server\\share\\"},
    {"CR LF forging a second fact", "Ada\r\nWindows Version:    99.0 (fake)",
     "Ada<CR><LF>Windows Version:    99.0 (fake)"},
    {"lone CR", "Ada\rEve", "Ada<CR>Eve"},
    {"lone LF", "Ada\nEve", "Ada<LF>Eve"},
    {"tab", "Ada\tLovelace", "Ada<TAB>Lovelace"},
    {"title sequence", "\x1b]0;PWNED\x07", "<ESC>]0;PWNED<U+0007>"},
    {"colour sequence", "\x1b[31mRED\x1b[0m", "<ESC>[31mRED<ESC>[0m"},
    {"NUL", std::string("a\0b", 3), "a<U+0000>b"},
    {"last C0 control", "\x1f", "<U+001F>"},
    {"delete", "Ada\x7f", "Ada<U+007F>"},
    {"first C1 control", "\xc2\x80", "<U+0080>"},
    {"next line (C1)",
     "a\xc2\x85"
     "b",
     "a<U+0085>b"},
    {"CSI (C1)",
     "\xc2\x9b"
     "31mRED",
     "<U+009B>31mRED"},
    {"last C1 control", "\xc2\x9f", "<U+009F>"},
    {"no-break space after the C1 controls stays", "\xc2\xa0", "\xc2\xa0"},
    {"line separator",
     "Ada\xe2\x80\xa8"
     "Eve",
     "Ada<U+2028>Eve"},
    {"paragraph separator",
     "Ada\xe2\x80\xa9"
     "Eve",
     "Ada<U+2029>Eve"},
    // U+2027 and U+202A, whose embedding U+202C closes: the linter refuses a
    // string that leaves one open.
    {"neighbours of the separators stay", "\xe2\x80\xa7\xe2\x80\xaa\xe2\x80\xac",
     "\xe2\x80\xa7\xe2\x80\xaa\xe2\x80\xac"},
    {"other scripts stay", "J\xc3\xbcrgen \xe5\xb1\xb1\xe7\x94\xb0 \xf0\x9f\x98\x80",
     "J\xc3\xbcrgen \xe5\xb1\xb1\xe7\x94\xb0 \xf0\x9f\x98\x80"},
    {"angle brackets stay", "a <b> & c", "a <b> & c"},
    {"byte that is no UTF-8",
     "a\x9b"
     "b",
     "a\xef\xbf\xbd"
     "b"},
    {"cut sequence at the end", "a\xe2\x80", "a\xef\xbf\xbd\xef\xbf\xbd"},
};

// Rows whose `text` and `shown` are equal are the "nothing else" half: backslashes, angle
// brackets, other scripts and the direct neighbours of the escaped ranges must come through
// unchanged.
TEST(ConsoleFormat, VisibleTextShowsControlCharactersAndNothingElse) {
    for (const VisibleRow& row : kVisibleTexts) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VisibleText(row.text), row.shown);
    }
}

TEST(ConsoleFormat, VisibleTextLeavesNoC0ControlRaw) {
    for (int c = 0; c < 0x20; ++c) {
        SCOPED_TRACE(c);
        const std::string shown = VisibleText(std::string(1, static_cast<char>(c)));
        // The shortest forms, such as <CR> and <LF>, have four characters. The check comes first
        // because front() and back() need a string that is not empty.
        ASSERT_GE(shown.size(), 4u);
        EXPECT_EQ(shown.front(), '<');
        EXPECT_EQ(shown.back(), '>');
        for (const char written : shown)
            EXPECT_GE(static_cast<unsigned char>(written), 0x20);
    }
}

// The values try to add a line and to start terminal sequences, yet three facts must give three
// lines. Here "Registered Company:" (19 characters) is the longest label, so values start after
// 20, one more blank than the label itself needs.
TEST(ConsoleFormat, ListKeepsOneFactALineWhateverTheValues) {
    const std::vector<TFactText> facts = {
        {"RegOwner", "Ada\r\nWindows Version:    99.0 (fake)"},
        {"RegCompany", "\x1b]0;PWNED\x07\x1b[31mRED"},
        {"OSVersion", "6.1 (7601.Service Pack 1)"},
    };
    EXPECT_EQ(FormatList(facts),
              "Registered Owner:   Ada<CR><LF>Windows Version:    99.0 (fake)\r\n"
              "Registered Company: <ESC>]0;PWNED<U+0007><ESC>[31mRED\r\n"
              "Windows Version:    6.1 (7601.Service Pack 1)\r\n");
}

// ErrorLine puts "hostprobe: " in front and CR LF behind. Only the message is made visible; the
// line's own CR LF stays raw, so a break inside an argument cannot end the line early.
TEST(ConsoleFormat, ErrorLineShowsControlCharactersOfEchoedArguments) {
    struct Row {
        const char* name;
        std::string message;
        std::string line;
    } const rows[] = {
        {"plain", "unknown option '--bogus'", "hostprobe: unknown option '--bogus'\r\n"},
        {"escape sequence", "unknown option '--\x1b[2J'",
         "hostprobe: unknown option '--<ESC>[2J'\r\n"},
        {"line break", "unknown property 'a\r\nb'", "hostprobe: unknown property 'a<CR><LF>b'\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(ErrorLine(row.message), row.line);
    }
}

} // namespace
