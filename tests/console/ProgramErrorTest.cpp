// hostprobe.exe's failures: a registration value it cannot read (exit code 1)
// and a wrong command line (exit code 2). Either way nothing reaches standard
// output, and standard error says what was wrong.
#include "ConsoleRun.h"

#include "support/RegistryFixtures.h"

#include <gtest/gtest.h>

using namespace console_run;

namespace {

const char* const kProgram = "hostprobe.exe";
const char* const kPropertyNames[] = {"ComputerName", "UserName",   "WinDir",    "SysDir",
                                      "RegOwner",     "RegCompany", "OSVersion", "OSPlatform"};

struct BadValueRow {
    const char* name;
    const char* valueName;
    RegistryData data;
    const char* arguments;
};

const BadValueRow kBadValues[] = {
    {"owner as a number, list", "RegisteredOwner", Dword(42), ""},
    {"owner as a number, one other value", "RegisteredOwner", Dword(42), "--get ComputerName"},
    {"organisation as a list, JSON", "RegisteredOrganization", MultiSz({"Analytical", "Engines"}),
     "--json"},
};

TEST(ConsoleProgramErrors, NonTextRegistrationValueEndsWithOneAndItsMessage) {
    for (const BadValueRow& row : kBadValues) {
        SCOPED_TRACE(row.name);
        OverriddenValue badValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, row.valueName, row.data);
        const PipedRun run = runPiped(programPath(kProgram), row.arguments);
        EXPECT_EQ(run.exitCode, std::optional<DWORD>(1));
        EXPECT_EQ(run.output, "");
        EXPECT_EQ(run.errors,
                  std::string("hostprobe: Invalid data type for '") + row.valueName + "'\r\n");
    }
}

struct UsageRow {
    const char* arguments;
    const char* message; // the first line on standard error, after "hostprobe: "
};

const UsageRow kUsageErrors[] = {
    {"--bogus", "unknown option '--bogus'"},
    {"-j", "unknown option '-j'"},
    {"/json", "unknown option '/json'"},
    {"json", "unexpected argument 'json'"},
    {"--get", "'--get' needs the name of a property"},
    {"--get=", "'--get' needs the name of a property"},
    {"--json --get WinDir", "'--json' and '--get' cannot be combined"},
    {"--version --help", "'--version' and '--help' cannot be combined"},
    {"--json --json", "'--json' and '--json' cannot be combined"},
};

std::string firstLine(const std::string& text) {
    return text.substr(0, text.find("\r\n"));
}

void expectUsageError(const PipedRun& run, const std::string& message) {
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(2));
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(firstLine(run.errors), "hostprobe: " + message);
    EXPECT_NE(run.errors.find("\r\n\r\nUsage: hostprobe"), std::string::npos)
        << "the usage follows:\n"
        << run.errors;
}

TEST(ConsoleProgramErrors, WrongCommandLineEndsWithTwoAndTheUsage) {
    for (const UsageRow& row : kUsageErrors) {
        SCOPED_TRACE(row.arguments);
        expectUsageError(runPiped(programPath(kProgram), row.arguments), row.message);
    }
}

TEST(ConsoleProgramErrors, UnknownNameForGetNamesTheValidOnes) {
    std::string valid;
    for (const char* name : kPropertyNames)
        valid += (valid.empty() ? "" : ", ") + std::string(name);
    for (const char* name : {"Owner", "ComputerNames", "FPlatformId", "Name"}) {
        SCOPED_TRACE(name);
        expectUsageError(runPiped(programPath(kProgram), std::string("--get ") + name),
                         std::string("unknown property '") + name + "'; the properties are " +
                             valid);
    }
}

// A wrong command line is reported as such even when the facts could not be
// read: nothing is gathered before the command line is understood.
TEST(ConsoleProgramErrors, UsageErrorComesBeforeReadingTheFacts) {
    OverriddenValue badValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner", Dword(7));
    expectUsageError(runPiped(programPath(kProgram), "--get Owner"),
                     "unknown property 'Owner'; the properties are ComputerName, UserName, WinDir, "
                     "SysDir, RegOwner, RegCompany, OSVersion, OSPlatform");
    const PipedRun help = runPiped(programPath(kProgram), "--help");
    EXPECT_EQ(help.exitCode, std::optional<DWORD>(0));
    EXPECT_EQ(help.errors, "");
}

} // namespace
