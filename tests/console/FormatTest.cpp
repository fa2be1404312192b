// The texts hostprobe.exe prints, made in the program's own process.
#include "Format.h"

#include <gtest/gtest.h>

namespace {

struct JsonRow {
    const char* name;
    std::string text;
    std::string json;
};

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

TEST(ConsoleFormat, JsonStringLeavesNoControlCharacterRaw) {
    for (int c = 0; c < 0x20; ++c) {
        SCOPED_TRACE(c);
        const std::string json = JsonString(std::string(1, static_cast<char>(c)));
        for (const char written : json)
            EXPECT_GE(static_cast<unsigned char>(written), 0x20);
    }
}

TEST(ConsoleFormat, JsonObjectKeepsTheGivenOrder) {
    struct Row {
        const char* name;
        std::vector<TFact> facts;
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

TEST(ConsoleFormat, ListAlignsTheValuesAndEndsEmptyOnesAtTheColon) {
    const std::vector<TFact> facts = {
        {"ComputerName", "PC"}, {"RegOwner", ""}, {"OSPlatform", "Windows NT"}};
    EXPECT_EQ(FormatList(facts), "Computer Name:    PC\r\n"
                                 "Registered Owner:\r\n"
                                 "Platform:         Windows NT\r\n");
}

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
    size_t start = 0;
    while (start < usage.size()) {
        const size_t end = usage.find("\r\n", start);
        ASSERT_NE(end, std::string::npos) << "every line ends in CR LF";
        EXPECT_LT(end - start, 80u) << usage.substr(start, end - start);
        EXPECT_EQ(usage.substr(start, end - start).find('\n'), std::string::npos);
        start = end + 2;
    }
}

} // namespace
