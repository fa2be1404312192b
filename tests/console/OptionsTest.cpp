// Reading hostprobe.exe's command line, in the program's own process.
#include "Options.h"

#include <gtest/gtest.h>

namespace {

// `kind` and `propertyName` are compared only when `error` is empty; in the other rows they have
// no effect on the result.
struct CommandLineRow {
    std::vector<std::string> arguments;
    TOutputKind kind;
    const char* propertyName;
    const char* error; // empty for a valid command line
};

// The parser hands a property name on as typed, so "osversion" keeps its case and even "--json"
// passes as a name after --get. Options themselves are matched with their case, so "--JSON" is
// unknown. A missing name and an empty one give the same error, and --get takes one name only: a
// second is an unexpected argument.
const CommandLineRow kCommandLines[] = {
    {{}, TOutputKind::List, "", ""},
    {{"--json"}, TOutputKind::Json, "", ""},
    {{"--get", "WinDir"}, TOutputKind::Value, "WinDir", ""},
    {{"--get=osversion"}, TOutputKind::Value, "osversion", ""},
    {{"--get", "--json"}, TOutputKind::Value, "--json", ""}, // a name, checked later
    {{"--help"}, TOutputKind::Help, "", ""},
    {{"-h"}, TOutputKind::Help, "", ""},
    {{"/?"}, TOutputKind::Help, "", ""},
    {{"--version"}, TOutputKind::Version, "", ""},
    {{"--get"}, TOutputKind::List, "", "'--get' needs the name of a property"},
    {{"--get="}, TOutputKind::List, "", "'--get' needs the name of a property"},
    {{"--get", ""}, TOutputKind::List, "", "'--get' needs the name of a property"},
    {{"--JSON"}, TOutputKind::List, "", "unknown option '--JSON'"},
    {{"--json=yes"}, TOutputKind::List, "", "unknown option '--json=yes'"},
    {{"-"}, TOutputKind::List, "", "unknown option '-'"},
    {{"WinDir"}, TOutputKind::List, "", "unexpected argument 'WinDir'"},
    {{"--get", "WinDir", "SysDir"}, TOutputKind::Value, "", "unexpected argument 'SysDir'"},
    {{"--json", "--get", "WinDir"},
     TOutputKind::Json,
     "",
     "'--json' and '--get' cannot be combined"},
    {{"--help", "--json"}, TOutputKind::Help, "", "'--help' and '--json' cannot be combined"},
};

// Brackets show where each argument begins and ends, so an empty one can be seen in the trace:
// {"--get", ""} becomes "hostprobe [--get] []".
std::string describe(const std::vector<std::string>& arguments) {
    std::string text = "hostprobe";
    for (const std::string& argument : arguments)
        text += " [" + argument + "]";
    return text;
}

TEST(ConsoleOptions, CommandLinesAndWhatTheyAskFor) {
    for (const CommandLineRow& row : kCommandLines) {
        SCOPED_TRACE(describe(row.arguments));
        const TParsedCommandLine parsed = ParseCommandLine(row.arguments);
        // The error is compared in every row, so a valid command line must leave it empty.
        EXPECT_EQ(parsed.Error, row.error);
        if (parsed.Error.empty()) {
            EXPECT_EQ(parsed.Command.Kind, row.kind);
            EXPECT_EQ(parsed.Command.PropertyName, row.propertyName);
        }
    }
}

// The result is the index in `names`, or -1 for no match. Case is ignored but the whole name has
// to match: "OSVersio" is one letter short, "OSVersions" one too long, and neither is taken for
// "OSVersion".
TEST(ConsoleOptions, PropertyNamesMatchWhateverTheirCase) {
    const std::vector<std::string> names = {"ComputerName", "UserName", "OSVersion"};
    struct Row {
        const char* given;
        int found;
    } const rows[] = {
        {"ComputerName", 0}, {"computername", 0}, {"USERNAME", 1}, {"osVersion", 2},
        {"OSVersio", -1},    {"OSVersions", -1},  {"", -1},        {"User Name", -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.given);
        EXPECT_EQ(FindPropertyName(names, row.given), row.found);
    }
}

} // namespace
