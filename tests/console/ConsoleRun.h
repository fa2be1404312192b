// Runs a console program next to the test program and captures what it
// writes: through pipes, as a script reads it, or in a console window of the
// test's own, as a person sees it.
#pragma once

#include "support/UniqueHandle.h"

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace console_run {

// The console program under test, next to the test program.
constexpr const char* kProgram = "hostprobe.exe";

struct PipedRun {
    std::optional<DWORD> exitCode; // nothing when the program did not end in time
    std::string output;            // standard output, the bytes as written
    std::string errors;            // standard error, the bytes as written
};

// The program `fileName` in the test program's folder.
std::string programPath(const std::string& fileName);

// Starts the program with `arguments`, its standard output and standard error
// each a pipe of their own, and reads both until it ends (see RunChild).
PipedRun runPiped(const std::string& programPath, const std::string& arguments);

// The lines of a program's output, each without its CR LF; an unterminated
// last line counts too.
std::vector<std::string> linesOf(const std::string& text);

// A console window of this process for the life of the object; the programs
// it starts write to it. Reading it back gives the characters on its screen.
class ConsoleWindow {
public:
    ConsoleWindow();
    ~ConsoleWindow();
    ConsoleWindow(const ConsoleWindow&) = delete;
    ConsoleWindow& operator=(const ConsoleWindow&) = delete;

    bool ready() const { return static_cast<bool>(screen_); }
    bool setOutputCodePage(UINT codePage);
    void clear();
    // Starts the program in this console (its standard handles are the
    // console's) and waits for its exit code.
    std::optional<DWORD> run(const std::string& programPath, const std::string& arguments);
    // The screen's lines from the top, without the blanks that fill each line,
    // up to the last line that holds anything.
    std::vector<std::wstring> lines() const;

private:
    HANDLE savedInput_;
    HANDLE savedOutput_;
    HANDLE savedError_;
    UniqueHandle screen_;
};

// The console program as a test runs it on registration values of its choosing
// (support/RegisteredProgram.h): each run starts it and waits for its end.
class ConsoleProgram {
public:
    explicit ConsoleProgram(std::string path = programPath(kProgram)) : path_(std::move(path)) {}
    // Through pipes (runPiped).
    PipedRun run(const std::string& arguments) const { return runPiped(path_, arguments); }
    // In `console`, cleared first; the exit code (ConsoleWindow::run).
    std::optional<DWORD> runIn(ConsoleWindow& console, const std::string& arguments) const;

private:
    std::string path_;
};

} // namespace console_run
