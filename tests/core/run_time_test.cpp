// The run time's entry: modules started in order and finalised in reverse,
// exit procedures run (the last added first) before finalisation, and an
// error that escapes the entry handed to the last-resort handler with exit
// code 1. Modules start once per process, so this program runs one program.
#include <hostprobe/RunTime.h>

#include "InitializedModuleNames.h"
#include "support/ChildProcess.h"
#include "support/ProgramFiles.h"

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

using namespace hostprobe;

namespace {
std::vector<std::string> gEvents;

void Note(const char* event) {
    gEvents.push_back(event);
}

const std::vector<TModule> kModules = {
    {"First", [] { Note("start First"); }, [] { Note("end First"); }},
    {"Quiet", nullptr, nullptr},
    {"Last", [] { Note("start Last"); }, [] { Note("end Last"); }},
};

TEST(RunProgram, StartsInOrderEndsInReverseAndReportsAnEscapedErrorWithOne) {
    std::vector<std::string> reported;
    std::vector<Text> modulesDuringEntry;
    const int exitCode = RunProgram(
        kModules,
        [&]() -> int {
            modulesDuringEntry = InitializedModuleNames();
            AddExitProc([] { Note("exit procedure added first"); });
            AddExitProc([] { Note("exit procedure added last"); });
            Raise(ERegistryException("Invalid data type for 'RegisteredOwner'"));
        },
        [&](const Exception& error) {
            Note("last resort");
            reported.push_back(std::string(error.ClassName()) + ": " + error.Message());
        });

    EXPECT_EQ(1, exitCode);
    EXPECT_EQ(
        std::vector<std::string>({"ERegistryException: Invalid data type for 'RegisteredOwner'"}),
        reported);
    EXPECT_EQ(std::vector<Text>({"First", "Quiet", "Last"}), modulesDuringEntry);
    EXPECT_EQ(std::vector<std::string>({"start First", "start Last", "last resort",
                                        "exit procedure added last", "exit procedure added first",
                                        "end Last", "end First"}),
              gEvents);
    EXPECT_TRUE(InitializedModuleNames().empty());

    // A second program in the same process starts no module again; its exit
    // code is the entry's own.
    gEvents.clear();
    EXPECT_EQ(2, RunProgram(
                     kModules, [] { return 2; }, [](const Exception&) {}));
    EXPECT_TRUE(gEvents.empty());
}

TEST(RunProgram, AnythingThrownReachesTheHandlerAsAnErrorOfTheLibrary) {
    struct Row {
        const char* Name;
        std::function<int()> Entry;
        const char* ClassName;
        const char* Message;
    } const rows[] = {
        {"a standard error", []() -> int { throw std::runtime_error("bad thing"); }, "Exception",
         "bad thing"},
        {"no memory", []() -> int { throw std::bad_alloc(); }, "EOutOfMemory", "Out of memory"},
        {"anything else", []() -> int { throw 42; }, "Exception", "Unknown error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        std::string className;
        std::string message;
        EXPECT_EQ(1, RunProgram({}, row.Entry, [&](const Exception& error) {
                      className = error.ClassName();
                      message = error.Message();
                  }));
        EXPECT_EQ(row.ClassName, className);
        EXPECT_EQ(row.Message, message);
    }
}

TEST(RunProgram, AHandlerThatFailsStillEndsWithOne) {
    EXPECT_EQ(1, RunProgram(
                     {}, []() -> int { throw EPlainError("first"); },
                     [](const Exception&) { throw EPlainError("the handler failed too"); }));
}

// The out-of-memory handler is the library's while the program runs; the
// program's own new-handler is back when RunProgram returns, however the entry
// ended.
void ProgramsOwnNewHandler() {
    throw std::bad_alloc();
}

TEST(RunProgram, GivesTheProgramsOwnNewHandlerBack) {
    struct Row {
        const char* Name;
        std::function<int()> Entry;
        int ExitCode;
    } const rows[] = {
        {"the entry returns", [] { return 0; }, 0},
        {"an error escapes the entry", []() -> int { Raise(EPlainError("escaped")); }, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        std::set_new_handler(ProgramsOwnNewHandler);
        std::new_handler duringEntry = nullptr;
        EXPECT_EQ(row.ExitCode, RunProgram(
                                    {},
                                    [&] {
                                        duringEntry = std::get_new_handler();
                                        return row.Entry();
                                    },
                                    [](const Exception&) {}));
        EXPECT_NE(nullptr, duringEntry);
        EXPECT_NE(&ProgramsOwnNewHandler, duringEntry);
        EXPECT_EQ(&ProgramsOwnNewHandler, std::get_new_handler());
    }
    std::set_new_handler(nullptr);
}

// The libraries leave the C++ run time as the compiler made it: an error that
// escapes a thread of the program's own reaches the compiler's terminate
// handler, which names it on standard error, in a program linked with every
// object of every library.
TEST(CppRunTime, AnErrorEscapingAThreadOfTheProgramIsReportedAsTheCompilerReportsIt) {
    const ChildRun run = RunChild(OwnFolder() + "uncaught_thread_probe.exe");
    ASSERT_TRUE(run.exitCode.has_value()) << "still running";
    EXPECT_NE(0u, *run.exitCode);
    EXPECT_NE(std::string::npos, run.errors.find("std::runtime_error")) << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find("boom")) << run.errors;
}
} // namespace
