// hostprobe.exe through pipes, as a script runs it: the readable list, the
// JSON object and single values, against what the system itself reports.
#include "ConsoleRun.h"
#include "TestText.h"

#include "support/ProgramFiles.h"
#include "support/RegisteredProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cctype>

using namespace console_run;

namespace {

// Registration values that show whether they were read at all.
class ConsoleProgramOutput : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each TEST_F, so each test gets a registration of its
    // own. The first value is read back as RegOwner, the second as RegCompany.
    const RegisteredProgram<ConsoleProgram> hostprobe{
        {Sz("Ada Lovelace"), Sz("Analytical Engines")}};
};

TEST_F(ConsoleProgramOutput, ListShowsEveryFactWithItsLabelInPropertyOrder) {
    const PipedRun run = hostprobe->run("");
    // An empty optional is unequal to 0, so a run that gives no exit code fails here too, with the
    // program's error text in the message.
    ASSERT_EQ(run.exitCode, std::optional<DWORD>(0)) << run.errors;
    EXPECT_EQ(run.errors, "");
    ASSERT_FALSE(run.output.empty());
    EXPECT_EQ(run.output.substr(run.output.size() - 2), "\r\n") << "the last line is ended";

    const std::vector<SystemFact> facts = systemFacts();
    const std::vector<std::string> lines = linesOf(run.output);
    // The loop indexes both vectors with one counter, so a differing line count must end the test
    // here.
    ASSERT_EQ(lines.size(), facts.size()) << run.output;
    // Zero stands for "no value seen yet". It cannot be a real column, since a label comes before
    // each value.
    size_t valueColumn = 0;
    for (size_t i = 0; i < facts.size(); ++i) {
        SCOPED_TRACE(facts[i].name);
        const std::string& line = lines[i];
        const std::string label = std::string(facts[i].label) + ":";
        ASSERT_EQ(line.substr(0, label.size()), label) << line;
        // An empty value leaves nothing to search for after the label and says nothing about the
        // column, so the line must end at the colon and the column checks are skipped.
        if (facts[i].value.empty()) {
            EXPECT_EQ(line, label) << "no blanks after an empty value's label";
            continue;
        }
        // The search starts just past the colon: "Platform:" has 9 characters, so the value has to
        // start at column 10 or later.
        const size_t column = line.find_first_not_of(' ', label.size());
        ASSERT_NE(column, std::string::npos) << line;
        EXPECT_GT(column, label.size()) << "a blank between label and value";
        EXPECT_EQ(line.substr(column), facts[i].value);
        // The first value that isn't empty sets the column that the later ones are held to.
        if (valueColumn == 0)
            valueColumn = column;
        EXPECT_EQ(column, valueColumn) << "the values start in one column";
    }
}

TEST_F(ConsoleProgramOutput, JsonHoldsTheEightFactsInPropertyOrder) {
    const PipedRun run = hostprobe->run("--json");
    ASSERT_EQ(run.exitCode, std::optional<DWORD>(0)) << run.errors;
    EXPECT_EQ(run.errors, "");

    // The plain json type sorts its keys, which would put OSPlatform before UserName and hide the
    // program's own order; ordered_json keeps the order of the text.
    nlohmann::ordered_json json;
    ASSERT_NO_THROW(json = nlohmann::ordered_json::parse(run.output)) << run.output;
    ASSERT_TRUE(json.is_object()) << run.output;
    const std::vector<SystemFact> facts = systemFacts();
    ASSERT_EQ(json.size(), facts.size()) << run.output;
    size_t i = 0;
    for (const auto& [key, value] : json.items()) {
        SCOPED_TRACE(facts[i].name);
        EXPECT_EQ(key, facts[i].name) << "keys in the component's property order";
        // get<std::string>() throws on any other JSON type, so the type is checked first and the
        // failure shows the value.
        ASSERT_TRUE(value.is_string()) << value.dump();
        EXPECT_EQ(value.get<std::string>(), facts[i].value);
        ++i;
    }
}

TEST_F(ConsoleProgramOutput, GetPrintsTheOneValueAloneWhateverTheNamesCase) {
    const std::vector<SystemFact> facts = systemFacts();
    for (const SystemFact& fact : facts) {
        std::string lower = fact.name;
        std::string upper = fact.name;
        // The cast matters because tolower and toupper are undefined for negative char values.
        for (char& c : lower)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        // Both ways of passing the name are covered as well as its case: "--get ComputerName",
        // "--get computername" and "--get=COMPUTERNAME".
        const std::string commandLines[] = {
            std::string("--get ") + fact.name,
            "--get " + lower,
            "--get=" + upper,
        };
        for (const std::string& arguments : commandLines) {
            SCOPED_TRACE(arguments);
            const PipedRun run = hostprobe->run(arguments);
            ASSERT_EQ(run.exitCode, std::optional<DWORD>(0)) << run.errors;
            // The whole output is compared, so a label or extra line fails, and an empty value
            // must still give a bare line end.
            EXPECT_EQ(run.output, fact.value + "\r\n");
            EXPECT_EQ(run.errors, "");
        }
    }
}

// Uses no fixture: these options are tried without setting up a registration first.
TEST(ConsoleProgramInformation, HelpAndVersionGoToStandardOutput) {
    struct Row {
        const char* arguments;
        std::vector<std::string> contains;
    };
    const std::string version = std::string("hostprobe ") + HOSTPROBE_EXPECTED_VERSION + "\r\n";
    const Row rows[] = {
        {"--help",
         {"Usage: hostprobe", "--json", "--get NAME", "--version", "ComputerName", "OSPlatform"}},
        {"-h", {"Usage: hostprobe"}},
        {"/?", {"Usage: hostprobe"}},
        {"--version", {version}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.arguments);
        const PipedRun run = runPiped(programPath(kProgram), row.arguments);
        EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
        EXPECT_EQ(run.errors, "");
        for (const std::string& part : row.contains)
            EXPECT_NE(run.output.find(part), std::string::npos) << part << " in\n" << run.output;
    }
    // The row above only finds the version somewhere in the output; this comparison rules out text
    // around it.
    EXPECT_EQ(runPiped(programPath(kProgram), "--version").output, version) << "the version alone";
}

// A folder named in any script, as a user's own folders are.
TEST_F(ConsoleProgramOutput, RunsTheSameFromAFolderWithANonAsciiName) {
    const FileCopy copy(programPath(kProgram), OwnFolder() + u8"Prüfung Ωμέγα 山田\\" + kProgram);
    const PipedRun original = hostprobe->run("--json");
    // The copy is started without a registration of its own, so it has to report the fixture's
    // values just as the first run did.
    const PipedRun moved = ConsoleProgram(copy.path()).run("--json");
    ASSERT_EQ(moved.exitCode, std::optional<DWORD>(0)) << moved.errors;
    EXPECT_EQ(moved.output, original.output);
    EXPECT_EQ(moved.errors, "");
}

} // namespace
