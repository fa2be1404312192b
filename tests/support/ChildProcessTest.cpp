// The test toolkit's child-process runner, with child_probe.exe: both output
// streams whatever their size, the exit code, a hung program, a program whose
// own child keeps the pipes, and paths and arguments in any script.
#include "support/ChildProcess.h"
#include "support/ProgramFiles.h"
#include "support/WideText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using std::chrono::milliseconds;

// OwnFolder ends in a backslash, so the name is appended as it is. The probe must lie beside the
// test program.
std::string ProbePath() {
    return OwnFolder() + "child_probe.exe";
}

// The alphabet over and over: byte 26 is 'a' again, so Pattern(28) ends in "zab". Comparing with
// it shows lost, doubled or swapped bytes that a size check alone would miss.
std::string Pattern(size_t count) {
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

// The number after `word` at the start of a line of `output`, or 0.
DWORD NumberAfter(const std::string& output, const std::string& word) {
    std::istringstream lines(output);
    // The space belongs to the match, so "pid" does not find a line "pids 7". For "pid 4120" the
    // digits start at index 4; std::stoul throws when no number follows the word.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(word + " ", 0) == 0)
            return static_cast<DWORD>(std::stoul(line.substr(word.size() + 1)));
    return 0;
}

// An id that cannot be opened counts as not running. The wait of zero returns at once and asks the
// process object itself, not its exit code, which could be 259 for an ended process too.
bool ProcessRunning(DWORD processId) {
    UniqueHandle process(OpenProcess(SYNCHRONIZE, FALSE, processId));
    return process && WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

// Ends a process this test left running, whatever the test found.
class ProcessEnder {
public:
    // Only the id is kept; the process is opened in the destructor. If it has gone by then, the
    // open fails and nothing is left to do.
    explicit ProcessEnder(DWORD processId) : FId(processId) {}
    ~ProcessEnder() {
        UniqueHandle process(OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, FId));
        // TerminateProcess returns before the process is gone, hence the wait, which needs the
        // SYNCHRONIZE right asked for above.
        if (process && TerminateProcess(process.get(), 255))
            WaitForSingleObject(process.get(), static_cast<DWORD>(kWaitLimit.count()));
    }
    ProcessEnder(const ProcessEnder&) = delete;
    ProcessEnder& operator=(const ProcessEnder&) = delete;

private:
    DWORD FId;
};

TEST(ChildRun, CapturesBothStreamsWhateverTheirSize) {
    struct Row {
        const char* what;
        size_t outputBytes;
        size_t errorBytes;
    } const rows[] = {
        {"nothing", 0, 0},
        {"a little to each", 10, 12},
        {"only standard error, more than a pipe holds", 0, 300000},
        // Each stream fills its pipe many times over while the other waits.
        {"four megabytes to each, in turn", 4 << 20, 4 << 20},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Both counts go to the probe in one string, as in "write 10 12" for the second row.
        const ChildRun run = RunChild(ProbePath(), "write " + std::to_string(row.outputBytes) +
                                                       " " + std::to_string(row.errorBytes));
        EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
        EXPECT_EQ(run.output.size(), row.outputBytes);
        EXPECT_EQ(run.errors.size(), row.errorBytes);
        // Compared inside EXPECT_TRUE so that a failure does not print megabytes of text, as
        // EXPECT_EQ would.
        EXPECT_TRUE(run.output == Pattern(row.outputBytes));
        EXPECT_TRUE(run.errors == Pattern(row.errorBytes));
    }
}

TEST(ChildRun, ReportsTheExitCode) {
    // 259 is STILL_ACTIVE, the code the system also gives a running process.
    for (DWORD code : {0ul, 1ul, 2ul, 259ul, 0xC0000005ul}) {
        SCOPED_TRACE(code);
        // The code goes over in decimal, 0xC0000005 as 3221225477. A runner that took 259 for
        // "still running" would give an empty optional and fail here.
        EXPECT_EQ(RunChild(ProbePath(), "exit " + std::to_string(code)).exitCode,
                  std::optional<DWORD>(code));
    }
}

TEST(ChildRun, EndsAProgramStillRunningAtTheTimeLimit) {
    // The probe would sleep a minute, so within this one-second limit only the runner can end it.
    const ChildRun run = RunChild(ProbePath(), "sleep 60000", milliseconds(1000));
    EXPECT_EQ(run.exitCode, std::nullopt);
    const DWORD processId = NumberAfter(run.output, "pid");
    // Must stop the test: with id 0 ProcessRunning is false, and the check below would pass
    // without having looked at any process.
    ASSERT_NE(processId, 0u) << "what it wrote before the limit is kept: " << run.output;
    EXPECT_FALSE(ProcessRunning(processId));
}

TEST(ChildRun, EndsWithTheProgramWhileItsOwnChildHoldsThePipes) {
    // The 20 second sleep is shorter than the 60 second limit on purpose. A run that waited for
    // the pipes to close would come back only after the grandchild had ended, and the last check
    // would fail.
    const ChildRun run = RunChild(ProbePath(), "spawn sleep 20000", std::chrono::seconds(60));
    const DWORD grandchild = NumberAfter(run.output, "child");
    ASSERT_NE(grandchild, 0u) << run.output << run.errors;
    // Placed after the id is known to be real and before the remaining checks, so the grandchild
    // is ended however they turn out.
    ProcessEnder ender(grandchild);
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(0));
    EXPECT_TRUE(ProcessRunning(grandchild)) << "the run waited for the pipes to close";
}

TEST(ChildRun, PathAndArgumentsInAnyScript) {
    struct Row {
        const char* what;
        const char* folder;
    } const rows[] = {
        {"ASCII with a space", "child probe"},
        {"Latin, Greek, Cyrillic, CJK and beyond the BMP",
         u8"Prüfung Ωμέγα Привет 山田 \U00020BB7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The copy has to outlive the run: its destructor deletes the program and the folder made
        // for it.
        const FileCopy probe(ProbePath(), OwnFolder() + row.folder + "\\child_probe.exe");
        const ChildRun run = RunChild(probe.path(), u8"path echo \"a b\" Ωμέγα \U00020BB7");
        EXPECT_EQ(run.exitCode, std::optional<DWORD>(0)) << run.errors;
        // The probe writes its own path, then one argument to a line. The quoted "a b" must arrive
        // as a single argument without its quotes.
        EXPECT_EQ(run.output, probe.path() + u8"\na b\nΩμέγα\n\U00020BB7\n");
    }
}

std::string ShortFormOf(const std::string& path) {
    const std::wstring callPath = FileCallPath(path);
    // Asked with no buffer, the call returns the size with the terminating NUL; the second call
    // returns the length without it, so the resize cuts the NUL off.
    std::wstring shortPath(GetShortPathNameW(callPath.c_str(), nullptr, 0), L'\0');
    shortPath.resize(GetShortPathNameW(callPath.c_str(), shortPath.data(),
                                       static_cast<DWORD>(shortPath.size())));
    return Utf8Of(shortPath);
}

// Whether two paths name the same file: same volume, same file index.
bool SameFile(const std::string& a, const std::string& b) {
    BY_HANDLE_FILE_INFORMATION info[2] = {};
    const std::string* paths[] = {&a, &b};
    for (int i = 0; i < 2; ++i) {
        // Reading attributes is enough for the file index, and sharing everything lets the open
        // succeed while the file is in use.
        UniqueHandle file(CreateFileW(FileCallPath(*paths[i]).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, 0, nullptr));
        // A file that cannot be opened or queried counts as different, so a wrong path fails the
        // caller's check.
        if (!file || !GetFileInformationByHandle(file.get(), &info[i]))
            return false;
    }
    return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
           info[0].nFileIndexHigh == info[1].nFileIndexHigh &&
           info[0].nFileIndexLow == info[1].nFileIndexLow;
}

// A folder below this program's whose path is longer than MAX_PATH.
std::string LongFolder() {
    // Each round adds 51 characters until the length is at least 300: a start of 30 ends at 336.
    // Every part stays at 50 characters, within the limit for a single folder name.
    std::string path = OwnFolder();
    while (path.size() < MAX_PATH + 40)
        path += std::string(50, 'd') + "\\";
    return path;
}

TEST(ChildRun, PathLongerThanMaxPath) {
    const FileCopy probe(ProbePath(), LongFolder() + "child_probe.exe");
    // The copy must exist by now, as only an existing file has a short form. MAX_PATH counts the
    // terminating NUL, so without the prefix 259 characters still fit and 260 do not.
    if (ShortFormOf(probe.path()).size() >= MAX_PATH + 4) // with its "\\?\" prefix
        GTEST_SKIP() << "this volume keeps no short names: no program starts from there";

    const ChildRun run = RunChild(probe.path(), u8"path echo Ωμέγα");
    ASSERT_EQ(run.exitCode, std::optional<DWORD>(0)) << run.errors;
    // The first line is the path the probe reports, the rest its argument. They are checked apart
    // because the path may come back in its short form.
    const size_t pathEnd = run.output.find('\n');
    ASSERT_NE(pathEnd, std::string::npos) << run.output;
    // Started by its short path, it is the copy all the same.
    EXPECT_TRUE(SameFile(run.output.substr(0, pathEnd), probe.path())) << run.output;
    EXPECT_EQ(run.output.substr(pathEnd + 1), u8"Ωμέγα\n");
}

// A program cannot start from so long a path, but a module can load from it.
TEST(ModulePath, WholeWhenLongerThanMaxPath) {
    const FileCopy module(OwnFolder() + "probe_module.dll", LongFolder() + "probe_module.dll");
    const HMODULE loaded = LoadLibraryW(FileCallPath(module.path()).c_str());
    ASSERT_NE(loaded, nullptr) << "error " << GetLastError();
    const std::string path = ModulePath(loaded);
    // Freed only after its path was read, and before the copy's destructor runs, since a loaded
    // module's file cannot be deleted.
    FreeLibrary(loaded);
    EXPECT_GT(path.size(), size_t(MAX_PATH));
    EXPECT_TRUE(SameFile(path, module.path())) << path;
}

TEST(ChildProcess, NamesThePathWhenItCannotStart) {
    // The Ω shows that the message carries the path in UTF-8, unchanged.
    const std::string missing = OwnFolder() + u8"no such program Ω.exe";
    try {
        ChildProcess child(missing);
        FAIL() << "started";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    }
}

} // namespace
