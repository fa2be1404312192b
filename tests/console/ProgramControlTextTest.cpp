// Registration values holding control characters, through hostprobe.exe: the
// list keeps one fact a line and shows them in their visible form, --get
// gives a script the exact value through a pipe and a person the visible form
// in a console window, and --json stays exact. Usage errors echo arguments in
// the visible form.
#include "ConsoleRun.h"
#include "TestText.h"

#include "support/RegisteredProgram.h"
#include "support/WideText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

using namespace console_run;

namespace {

// Each row is used in three ways: `owner` goes into the registration, its UTF-8 form is expected
// from a pipe and from JSON, and `shown` from the list and the window.
struct ControlRow {
    const char* name;
    std::wstring owner; // RegisteredOwner as stored
    std::string shown;  // as the list and a console window show it, UTF-8
};

// L"\x9b" stands apart from L"31mRED" because the escape would otherwise take in the digits 3 and
// 1 as well.
const ControlRow kControlValues[] = {
    {"CR LF forging a second fact", L"Ada\r\nWindows Version:    99.0 (fake)",
     "Ada<CR><LF>Windows Version:    99.0 (fake)"},
    {"lone CR", L"Ada\rEve", "Ada<CR>Eve"},
    {"title sequence", L"\x1b]0;PWNED\x07", "<ESC>]0;PWNED<U+0007>"},
    {"colour sequence", L"\x1b[31mRED\x1b[0m", "<ESC>[31mRED<ESC>[0m"},
    {"CSI as a C1 control",
     L"\x9b"
     L"31mRED",
     "<U+009B>31mRED"},
    {"line separator", L"Ada\u2028Eve", "Ada<U+2028>Eve"},
    {"paragraph separator", L"Ada\u2029Eve", "Ada<U+2029>Eve"},
    {"delete", L"Ada\x7f", "Ada<U+007F>"},
    {"tab", L"Ada\tLovelace", "Ada<TAB>Lovelace"},
    {"path and other scripts stay", L"C:\\Users\\J\u00fcrgen \u5c71\u7530",
     "C:\\Users\\J\xc3\xbcrgen \xe5\xb1\xb1\xe7\x94\xb0"},
};

// The exception type caught is the base of the library's own, so text that does not parse, a
// missing key and a value that is no string all end here. The returned marker matches no owner in
// the table, so the caller's comparison fails too and the remaining rows still run.
std::string jsonOwner(const std::string& text) {
    try {
        const nlohmann::json json = nlohmann::json::parse(text);
        return json.at("RegOwner").get<std::string>();
    } catch (const nlohmann::json::exception& error) {
        ADD_FAILURE() << error.what() << "\n" << text;
        return "<no RegOwner>";
    }
}

TEST(ConsoleProgramControlText, ListShowsControlCharactersVisiblyOneFactALine) {
    for (const ControlRow& row : kControlValues) {
        SCOPED_TRACE(row.name);
        const RegisteredProgram<ConsoleProgram> hostprobe({WideSz(row.owner), std::nullopt});
        const PipedRun run = hostprobe->run("");
        ASSERT_EQ(run.exitCode, std::optional<DWORD>(0)) << run.errors;
        const std::vector<std::string> lines = linesOf(run.output);
        // The lines are indexed below, so a wrong count must not get past this point. `continue`
        // skips this row only, where an ASSERT would end the test for the rows after it. A raw CR
        // LF in the first row's owner would make nine lines out of eight.
        if (lines.size() != 8u) {
            ADD_FAILURE() << "not one fact a line:\n" << run.output;
            continue;
        }
        const std::string label = "Registered Owner:";
        EXPECT_EQ(lines[4].substr(0, label.size()), label) << lines[4];
        // With nothing behind the label the search gives npos, and substr would throw on it.
        // std::min turns it into the line's length, so the value reads as empty and the comparison
        // reports it.
        EXPECT_EQ(lines[4].substr(
                      std::min(lines[4].find_first_not_of(' ', label.size()), lines[4].size())),
                  row.shown);
        // The real version line must still be the seventh. If the forged one had become a line of
        // its own, it would stand at index 5 and push this one down.
        EXPECT_EQ(lines[6].substr(0, 16), "Windows Version:");
    }
}

TEST(ConsoleProgramControlText, GetIntoAPipeAndJsonGiveTheExactValue) {
    for (const ControlRow& row : kControlValues) {
        SCOPED_TRACE(row.name);
        const RegisteredProgram<ConsoleProgram> hostprobe({WideSz(row.owner), std::nullopt});
        const PipedRun get = hostprobe->run("--get RegOwner");
        ASSERT_EQ(get.exitCode, std::optional<DWORD>(0)) << get.errors;
        // The output is compared whole, not through linesOf, because an owner may hold CR LF
        // itself: the first row's value spans two lines in the pipe, followed by the program's own
        // CR LF.
        EXPECT_EQ(get.output, Utf8Of(row.owner) + "\r\n");

        const PipedRun json = hostprobe->run("--json");
        ASSERT_EQ(json.exitCode, std::optional<DWORD>(0)) << json.errors;
        EXPECT_EQ(jsonOwner(json.output), Utf8Of(row.owner));
    }
}

TEST(ConsoleProgramControlText, GetInAConsoleWindowShowsControlCharactersVisibly) {
    ConsoleWindow console;
    ASSERT_TRUE(console.ready()) << "no console window could be made";
    for (const ControlRow& row : kControlValues) {
        SCOPED_TRACE(row.name);
        const RegisteredProgram<ConsoleProgram> hostprobe({WideSz(row.owner), std::nullopt});
        ASSERT_EQ(hostprobe->runIn(console, "--get RegOwner"), std::optional<DWORD>(0));
        std::vector<std::string> shown;
        for (const std::wstring& line : console.lines())
            shown.push_back(Utf8Of(line));
        // Comparing the whole vector also requires that nothing else is on the screen. A value
        // wider than the window would wrap into a second entry; the longest here, the forged fact,
        // takes 42 columns.
        EXPECT_EQ(shown, std::vector<std::string>{row.shown});
    }
}

// No registration is set up, because each of these command lines is refused before any fact is
// needed.
TEST(ConsoleProgramControlText, UsageErrorsEchoArgumentsVisibly) {
    struct Row {
        const char* name;
        std::string arguments;
        std::string message; // the first line on standard error
    } const rows[] = {
        {"title sequence in an option", "--bogus\x1b]0;PWNED\x07",
         "hostprobe: unknown option '--bogus<ESC>]0;PWNED<U+0007>'"},
        {"colour in an argument", "\x1b[31mred", "hostprobe: unexpected argument '<ESC>[31mred'"},
        {"tab in an argument", "\"odd\targument\"",
         "hostprobe: unexpected argument 'odd<TAB>argument'"},
        {"line break in a property name", "\"--get=Owner\r\nWinDir\"",
         "hostprobe: unknown property 'Owner<CR><LF>WinDir'; the properties are ComputerName, "
         "UserName, WinDir, SysDir, RegOwner, RegCompany, OSVersion, OSPlatform"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const PipedRun run = runPiped(programPath(kProgram), row.arguments);
        EXPECT_EQ(run.exitCode, std::optional<DWORD>(2));
        EXPECT_EQ(run.output, "");
        // Only the first line is compared, since the usage text follows it. A line break echoed
        // raw would cut this line off after "Owner", and the comparison would fail.
        EXPECT_EQ(run.errors.substr(0, run.errors.find("\r\n")), row.message) << run.errors;
    }
}

} // namespace
