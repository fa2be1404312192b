// hostprobe.exe's failures: a registration value it cannot read (exit code
// 1, that fact left out, the others printed) and a wrong command line (exit
// code 2, nothing on standard output). Standard error says what was wrong.
#include "ConsoleRun.h"
#include "TestText.h"

#include "support/RegisteredProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace console_run;

namespace {

const char* const kPropertyNames[] = {"ComputerName", "UserName",   "WinDir",    "SysDir",
                                      "RegOwner",     "RegCompany", "OSVersion", "OSPlatform"};

struct UnreadableRow {
    const char* name;
    const char* valueName; // the registration value that is not text
    Registration registration;
    const char* fact;      // the fact it costs
    const char* otherFact; // the other registration fact, which stays readable
};

const UnreadableRow kUnreadableValues[] = {
    {"owner as a number",
     "RegisteredOwner",
     {Dword(42), Sz("Analytical Engines")},
     "RegOwner",
     "RegCompany"},
    {"organization as a list",
     "RegisteredOrganization",
     {Sz("Ada Lovelace"), MultiSz({"Analytical", "Engines"})},
     "RegCompany",
     "RegOwner"},
    {"owner as bytes",
     "RegisteredOwner",
     {RegistryData{REG_BINARY, {1, 2, 3}}, Sz("Analytical Engines")},
     "RegOwner",
     "RegCompany"},
};

std::vector<SystemFact> factsOtherThan(const char* name) {
    std::vector<SystemFact> facts;
    for (const SystemFact& fact : systemFacts())
        if (std::string(fact.name) != name)
            facts.push_back(fact);
    return facts;
}

// One value that is not text costs its own fact: the list and the JSON carry
// the other seven, --get of another fact succeeds, --get of that one fails,
// and each failure names the fact and the reason on standard error.
TEST(ConsoleProgramErrors, AnUnreadableValueCostsItsFactOnly) {
    for (const UnreadableRow& row : kUnreadableValues) {
        SCOPED_TRACE(row.name);
        const RegisteredProgram<ConsoleProgram> hostprobe(row.registration);
        const std::string error = std::string("hostprobe: ") + row.fact +
                                  ": Invalid data type for '" + row.valueName + "'\r\n";
        const std::vector<SystemFact> readable = factsOtherThan(row.fact);

        const PipedRun list = hostprobe->run("");
        EXPECT_EQ(list.exitCode, std::optional<DWORD>(1));
        EXPECT_EQ(list.errors, error);
        std::string lines;
        for (const SystemFact& fact : readable) {
            const std::string label = std::string(fact.label) + ":";
            lines += label;
            if (!fact.value.empty())
                lines += std::string(20 - label.size(), ' ') + fact.value;
            lines += "\r\n";
        }
        EXPECT_EQ(list.output, lines);

        const PipedRun json = hostprobe->run("--json");
        EXPECT_EQ(json.exitCode, std::optional<DWORD>(1));
        EXPECT_EQ(json.errors, error);
        nlohmann::ordered_json parsed;
        ASSERT_NO_THROW(parsed = nlohmann::ordered_json::parse(json.output)) << json.output;
        EXPECT_FALSE(parsed.contains(row.fact)) << json.output;
        ASSERT_EQ(parsed.size(), readable.size()) << json.output;
        size_t i = 0;
        for (const auto& [key, value] : parsed.items()) {
            EXPECT_EQ(key, readable[i].name);
            EXPECT_EQ(value, readable[i].value) << key;
            ++i;
        }

        for (const char* other : {"ComputerName", row.otherFact, "OSVersion"}) {
            SCOPED_TRACE(other);
            const PipedRun get = hostprobe->run(std::string("--get ") + other);
            EXPECT_EQ(get.exitCode, std::optional<DWORD>(0)) << get.errors;
            EXPECT_EQ(get.errors, "");
            for (const SystemFact& fact : readable) {
                if (fact.name == std::string(other)) {
                    EXPECT_EQ(get.output, fact.value + "\r\n");
                }
            }
        }

        const PipedRun get = hostprobe->run(std::string("--get ") + row.fact);
        EXPECT_EQ(get.exitCode, std::optional<DWORD>(1));
        EXPECT_EQ(get.output, "");
        EXPECT_EQ(get.errors, error);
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
    const RegisteredProgram<ConsoleProgram> hostprobe({Dword(7), std::nullopt});
    expectUsageError(hostprobe->run("--get Owner"),
                     "unknown property 'Owner'; the properties are ComputerName, UserName, WinDir, "
                     "SysDir, RegOwner, RegCompany, OSVersion, OSPlatform");
    const PipedRun help = hostprobe->run("--help");
    EXPECT_EQ(help.exitCode, std::optional<DWORD>(0));
    EXPECT_EQ(help.errors, "");
}

} // namespace
