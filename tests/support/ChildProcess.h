#pragma once
// Starting other programs from a test or a benchmark, on the wide calls: the
// program's path and its arguments are UTF-8 and may hold any character, and
// the path may be longer than MAX_PATH where the volume keeps short (8.3)
// names: the program is then started by its short path.
#include "Polling.h"
#include "UniqueHandle.h"

#include <windows.h>

#include <chrono>
#include <optional>
#include <string>

struct StandardHandles {
    HANDLE input;
    HANDLE output;
    HANDLE error;
};

struct ChildOptions {
    std::string arguments;           // after the program's quoted path
    std::optional<WORD> showCommand; // as a shortcut or the shell passes it
    // Inheritable handles the program gets as its standard input, output and
    // error; it then inherits every inheritable handle of this process.
    // Without them it inherits none, and its standard handles are its
    // console's.
    std::optional<StandardHandles> standardHandles;
};

// A running program. The destructor ends it when it is still running, so no
// test leaves a process behind, unless it was detached.
class ChildProcess {
public:
    // Throws std::runtime_error, naming the path and the error, when the
    // program cannot be started.
    explicit ChildProcess(const std::string& programPath, const ChildOptions& options = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    HANDLE handle() const { return FProcess.get(); }
    DWORD id() const { return FId; }
    bool hasEnded() const;
    // The exit code, or nothing when it is still running at the end of the wait.
    std::optional<DWORD> waitForExit(std::chrono::milliseconds limit = kWaitLimit) const;
    // Ends it now, with exit code 255, and waits until it has ended.
    void terminate();
    // Leaves the program running after this object is gone.
    void detach() { FProcess.reset(); }

private:
    UniqueHandle FProcess;
    DWORD FId = 0;
};

struct ChildRun {
    std::optional<DWORD> exitCode; // nothing: still running at the time limit, and ended
    std::string output;            // standard output, the bytes as written
    std::string errors;            // standard error, the bytes as written
    // From the start until the program had ended and its output was read.
    std::chrono::duration<double, std::milli> elapsed{0};
};

// Runs the program to its end, its standard input empty, its standard output
// and standard error each a pipe of their own, read as they fill, whatever
// their size. A program still running after `limit` is ended and reported so;
// what it wrote until then is kept. A program that leaves a child of its own
// holding the pipes does not hold up the run. Throws std::runtime_error when
// the program cannot be started.
ChildRun RunChild(const std::string& programPath, const std::string& arguments = "",
                  std::chrono::milliseconds limit = kWaitLimit);
