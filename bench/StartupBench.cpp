// Start-up benchmark: starts our program and its hand-written peer in turn
// (A B A B ...), each from CreateProcess until its main window is visible,
// reads its working set after a short idle, closes it with WM_CLOSE and checks
// that it ended with exit code 0. Before timing, it checks that both show the
// same window (caption, place, size, and every child's class, text, place,
// size and style), so the peer stays an honest yardstick.
//
//   startup_bench [--quick] [--pairs N] [--idle MS] [--gap MS] [--verbose]
//
// --idle: how long after the program first waits for input its working set is
// read; --gap: the pause after a program has ended, so that what Wine and the
// X server still do for it does not fall on the next start; --verbose also
// prints every pair's figures, as notes.
//
// Prints one table row per measure (see BenchReport.h); exits with 1 when a
// program fails to start, to show the same window or to end cleanly.
#include "BenchReport.h"

#include "support/ChildProcess.h"
#include "support/ProgramFiles.h"

#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// How a kind of program is started and when it counts as ready. Only window
// programs are compared so far. A console program against a plain C program
// doing the same work would be a second kind: ready when the process has
// written its output and ended, with no window to check or close.
enum class TProgramKind { Window };

// One comparison: our program against its peer, both next to this program.
struct TStartupRow {
    const char* Name;
    TProgramKind Kind;
    const char* Program;
    const char* Peer;
    const char* WindowCaption; // for TProgramKind::Window
};

const TStartupRow kRows[] = {
    {"HostprobeDemo.exe", TProgramKind::Window, "HostprobeDemo.exe", "HostprobePeer.exe",
     "Hostprobe Component Demo Form"},
};

constexpr DWORD kWaitLimitMs = 15000;

struct TOptions {
    int Pairs = 21;
    DWORD IdleMs = 500;
    DWORD GapMs = 300;
    bool Verbose = false;
};

struct TRun {
    bool Ok = false;
    double StartMs = 0;
    double WorkingSetKiB = 0;
    std::string Window; // the window's description, when asked for
};

// The top-level window of `processId` with this caption, or null.
HWND WindowOf(DWORD processId, const char* caption) {
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, nullptr, caption)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId)
            return window;
    }
    return nullptr;
}

// Waits until the process's window with this caption is visible; null when it
// does not show in time or the process ends. Every question asked here is a
// request to the Wine server that also serves the program being timed, so it
// asks little: by caption until the window exists, then only for its style.
HWND WaitForVisibleWindow(HANDLE process, DWORD processId, const char* caption, double start) {
    HWND window = nullptr;
    for (;;) {
        if (!window)
            window = WindowOf(processId, caption);
        if (window && (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE))
            return window;
        if (NowMilliseconds() - start > kWaitLimitMs ||
            WaitForSingleObject(process, 0) == WAIT_OBJECT_0)
            return nullptr;
        Sleep(1);
    }
}

// One line per window: class, text, place and size in its parent, style.
std::string DescribeOne(HWND window) {
    char className[256] = {};
    GetClassNameA(window, className, sizeof className);
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    RECT rect;
    GetWindowRect(window, &rect);
    if (GetParent(window))
        MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    char line[640];
    std::snprintf(line, sizeof line, "%s \"%s\" at %ld,%ld size %ldx%ld style %08lX\n", className,
                  text, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                  static_cast<unsigned long>(GetWindowLongA(window, GWL_STYLE)));
    return line;
}

// The window and its children as a person sees them. The window classes'
// own names differ by design and are left out.
std::string Describe(HWND window) {
    std::string description = DescribeOne(window);
    description = "window" + description.substr(description.find(' '));
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        description += "  " + DescribeOne(child);
    return description;
}

TRun RunOnce(const std::string& path, const TStartupRow& row, const TOptions& options,
             bool describe) {
    TRun run;
    const double start = NowMilliseconds();
    std::optional<ChildProcess> program;
    try {
        program.emplace(path, ChildOptions{"", SW_SHOWNORMAL, std::nullopt});
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return run;
    }

    // A program that fails from here on is ended as `program` goes.
    const HWND window =
        WaitForVisibleWindow(program->handle(), program->id(), row.WindowCaption, start);
    const double visible = NowMilliseconds();
    if (!window) {
        std::fprintf(stderr, "%s: its window never became visible\n", path.c_str());
        return run;
    }
    run.StartMs = visible - start;

    WaitForInputIdle(program->handle(), kWaitLimitMs);
    Sleep(options.IdleMs);
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(program->handle(), &memory, sizeof memory))
        run.WorkingSetKiB = static_cast<double>(memory.WorkingSetSize) / 1024.0;
    if (describe)
        run.Window = Describe(window);

    PostMessageA(window, WM_CLOSE, 0, 0);
    const std::optional<DWORD> exitCode =
        program->waitForExit(std::chrono::milliseconds(kWaitLimitMs));
    if (!exitCode) {
        std::fprintf(stderr, "%s: did not end after WM_CLOSE\n", path.c_str());
        return run;
    }
    if (*exitCode != 0) {
        std::fprintf(stderr, "%s: ended with exit code %lu\n", path.c_str(), *exitCode);
        return run;
    }
    run.Ok = true;
    Sleep(options.GapMs);
    return run;
}

bool CompareRow(const TStartupRow& row, const TOptions& options) {
    const std::string folder = OwnFolder();
    const std::string program = folder + row.Program;
    const std::string peer = folder + row.Peer;

    // Warm-up, which also checks that both show the same window.
    const TRun first = RunOnce(program, row, options, true);
    const TRun second = RunOnce(peer, row, options, true);
    if (!first.Ok || !second.Ok)
        return false;
    if (first.Window != second.Window) {
        std::fprintf(stderr, "%s and %s show different windows:\n%s--- against ---\n%s",
                     row.Program, row.Peer, first.Window.c_str(), second.Window.c_str());
        return false;
    }

    std::vector<double> startOurs, startPeer, memoryOurs, memoryPeer;
    for (int pair = 0; pair < options.Pairs; ++pair) {
        const TRun ours = RunOnce(program, row, options, false);
        const TRun theirs = RunOnce(peer, row, options, false);
        if (!ours.Ok || !theirs.Ok)
            return false;
        if (options.Verbose) {
            char line[160];
            std::snprintf(line, sizeof line, "pair %d: %.1f ms, %.0f KiB against %.1f ms, %.0f KiB",
                          pair + 1, ours.StartMs, ours.WorkingSetKiB, theirs.StartMs,
                          theirs.WorkingSetKiB);
            PrintNote(line);
        }
        startOurs.push_back(ours.StartMs);
        startPeer.push_back(theirs.StartMs);
        memoryOurs.push_back(ours.WorkingSetKiB);
        memoryPeer.push_back(theirs.WorkingSetKiB);
    }
    PrintRow(std::string(row.Name) + ": start to visible window (ms)", Summarise(startOurs),
             Summarise(startPeer), 1, 1.10);
    PrintRow(std::string(row.Name) + ": working set after start (KiB)", Summarise(memoryOurs),
             Summarise(memoryPeer), 0, 1.10);
    PrintNote(std::string(row.Name) + " against " + row.Peer + ": " +
              std::to_string(options.Pairs) + " pairs started in turn after one warm-up each, " +
              std::to_string(options.GapMs) + " ms apart; working set read " +
              std::to_string(options.IdleMs) + " ms after the program first waited for input.");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool quick = HasOption(argc, argv, "--quick");
    TOptions options;
    options.Pairs = IntOption(argc, argv, "--pairs", quick ? 2 : 21);
    options.IdleMs = static_cast<DWORD>(IntOption(argc, argv, "--idle", quick ? 100 : 500));
    options.GapMs = static_cast<DWORD>(IntOption(argc, argv, "--gap", quick ? 50 : 300));
    options.Verbose = HasOption(argc, argv, "--verbose");
    bool ok = true;
    for (const TStartupRow& row : kRows)
        ok = CompareRow(row, options) && ok;
    return ok ? 0 : 1;
}
