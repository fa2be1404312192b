// hostprobe.exe writing to a console window: every character shows, whatever
// code page the console is set to.
#include "ConsoleRun.h"
#include "TestText.h"

#include "support/ProgramFiles.h"
#include "support/RegisteredProgram.h"
#include "support/WideText.h"

#include <gtest/gtest.h>

using namespace console_run;

namespace {

// Latin, Japanese, Greek and Cyrillic in one value: neither code page 437 nor 1252 holds all of
// these characters, so text converted to the console's code page would lose some.
const std::wstring kOwner =
    L"J\u00fcrgen \u5c71\u7530 \u03a9\u03bc\u03ad\u03b3\u03b1 \u041f\u0440\u0438\u0432\u0435\u0442";

struct CodePageRow {
    const char* name;
    UINT codePage;
};

const CodePageRow kCodePages[] = {
    {"OEM United States", 437},
    {"Western European", 1252},
    {"UTF-8", CP_UTF8},
};

TEST(ConsoleProgramWindow, EveryCharacterShowsWhateverTheCodePage) {
    const RegisteredProgram<ConsoleProgram> hostprobe({WideSz(kOwner), std::nullopt});
    ConsoleWindow console;
    ASSERT_TRUE(console.ready()) << "no console window could be made";
    // One window serves all rows. runIn clears it before each start, so the line counts below
    // belong to a single run.
    for (const CodePageRow& row : kCodePages) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(console.setOutputCodePage(row.codePage));

        ASSERT_EQ(hostprobe->runIn(console, "--get RegOwner"), std::optional<DWORD>(0));
        std::vector<std::wstring> lines = console.lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(Utf8Of(lines[0]), Utf8Of(kOwner));

        ASSERT_EQ(hostprobe->runIn(console, ""), std::optional<DWORD>(0));
        lines = console.lines();
        // One line for each property. RegOwner is the fifth, hence index 4.
        ASSERT_EQ(lines.size(), 8u);
        const std::wstring label = L"Registered Owner:";
        EXPECT_EQ(lines[4].substr(0, label.size()), label);
        // The search starts behind the label, so it skips the padding and stops at the value's
        // first character.
        EXPECT_EQ(Utf8Of(lines[4].substr(lines[4].find_first_not_of(L' ', label.size()))),
                  Utf8Of(kOwner));
    }
}

TEST(ConsoleProgramWindow, RunsFromAFolderWithANonAsciiName) {
    const FileCopy copy(programPath(kProgram), OwnFolder() + u8"Prüfung Ωμέγα 山田\\hostprobe.exe");
    ConsoleWindow console;
    ASSERT_TRUE(console.ready()) << "no console window could be made";
    console.clear();
    ASSERT_EQ(console.run(copy.path(), "--get OSPlatform"), std::optional<DWORD>(0));
    const std::vector<std::wstring> lines = console.lines();
    ASSERT_EQ(lines.size(), 1u);
    // The original program's piped output is the expected text, so no platform name is fixed here.
    // lines() drops line ends, so CR LF is added back.
    EXPECT_EQ(Utf8Of(lines[0]) + "\r\n",
              runPiped(programPath(kProgram), "--get OSPlatform").output);
}

} // namespace
