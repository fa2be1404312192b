// Start-up benchmark: starts our program and its hand-written peer in turn
// (A B A B ...), each from CreateProcess until its main window is visible,
// reads its working set after a short idle, closes it with WM_CLOSE and checks
// that it ended with exit code 0. Before timing, it checks that both show the
// same window (caption, place, size, and every child's class, text, place,
// size and style), so the peer stays an honest yardstick.
//
//   startup_bench [--quick] [--pairs N] [--idle MS] [--verbose]
//
// --verbose also prints every pair's figures, as notes.
//
// Prints one table row per measure (see BenchReport.h); exits with 1 when a
// program fails to start, to show the same window or to end cleanly.
#include "BenchReport.h"

#include <windows.h>

#include <psapi.h>

#include <cstdio>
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

struct TRun {
    bool Ok = false;
    double StartMs = 0;
    double WorkingSetKiB = 0;
    std::string Window; // the window's description, when asked for
};

// The visible top-level window of `processId` with this caption, or null.
HWND VisibleWindowOf(DWORD processId, const char* caption) {
    HWND window = nullptr;
    while ((window = FindWindowExA(nullptr, window, nullptr, caption)) != nullptr) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId && IsWindowVisible(window))
            return window;
    }
    return nullptr;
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

TRun RunOnce(const std::string& path, const TStartupRow& row, DWORD idleMs, bool describe) {
    TRun run;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    std::string commandLine = "\"" + path + "\"";
    PROCESS_INFORMATION started = {};

    const double start = NowMilliseconds();
    if (!CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &started)) {
        std::fprintf(stderr, "cannot start %s (error %lu)\n", path.c_str(), GetLastError());
        return run;
    }
    THandle process(started.hProcess);
    THandle thread(started.hThread);

    HWND window = nullptr;
    for (;;) {
        window = VisibleWindowOf(started.dwProcessId, row.WindowCaption);
        if (window || NowMilliseconds() - start > kWaitLimitMs ||
            WaitForSingleObject(process.Get(), 0) == WAIT_OBJECT_0)
            break;
        Sleep(1);
    }
    const double visible = NowMilliseconds();
    if (!window) {
        std::fprintf(stderr, "%s: its window never became visible\n", path.c_str());
        TerminateProcess(process.Get(), 255);
        return run;
    }
    run.StartMs = visible - start;

    WaitForInputIdle(process.Get(), kWaitLimitMs);
    Sleep(idleMs);
    PROCESS_MEMORY_COUNTERS memory = {};
    memory.cb = sizeof memory;
    if (GetProcessMemoryInfo(process.Get(), &memory, sizeof memory))
        run.WorkingSetKiB = static_cast<double>(memory.WorkingSetSize) / 1024.0;
    if (describe)
        run.Window = Describe(window);

    PostMessageA(window, WM_CLOSE, 0, 0);
    DWORD exitCode = 255;
    if (WaitForSingleObject(process.Get(), kWaitLimitMs) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "%s: did not end after WM_CLOSE\n", path.c_str());
        TerminateProcess(process.Get(), 255);
        return run;
    }
    GetExitCodeProcess(process.Get(), &exitCode);
    if (exitCode != 0) {
        std::fprintf(stderr, "%s: ended with exit code %lu\n", path.c_str(), exitCode);
        return run;
    }
    run.Ok = true;
    return run;
}

bool CompareRow(const TStartupRow& row, int pairs, DWORD idleMs, bool verbose) {
    const std::string folder = OwnFolder();
    const std::string program = folder + row.Program;
    const std::string peer = folder + row.Peer;

    // Warm-up, which also checks that both show the same window.
    const TRun first = RunOnce(program, row, idleMs, true);
    const TRun second = RunOnce(peer, row, idleMs, true);
    if (!first.Ok || !second.Ok)
        return false;
    if (first.Window != second.Window) {
        std::fprintf(stderr, "%s and %s show different windows:\n%s--- against ---\n%s",
                     row.Program, row.Peer, first.Window.c_str(), second.Window.c_str());
        return false;
    }

    std::vector<double> startOurs, startPeer, memoryOurs, memoryPeer;
    for (int pair = 0; pair < pairs; ++pair) {
        const TRun ours = RunOnce(program, row, idleMs, false);
        const TRun theirs = RunOnce(peer, row, idleMs, false);
        if (!ours.Ok || !theirs.Ok)
            return false;
        if (verbose) {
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
    PrintNote(std::string(row.Name) + " against " + row.Peer + ": " + std::to_string(pairs) +
              " pairs started in turn after one warm-up each; working set read " +
              std::to_string(idleMs) + " ms after the program first waited for input.");
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool quick = HasOption(argc, argv, "--quick");
    const int pairs = IntOption(argc, argv, "--pairs", quick ? 2 : 21);
    const DWORD idleMs = static_cast<DWORD>(IntOption(argc, argv, "--idle", quick ? 100 : 500));
    bool ok = true;
    for (const TStartupRow& row : kRows)
        ok = CompareRow(row, pairs, idleMs, HasOption(argc, argv, "--verbose")) && ok;
    return ok ? 0 : 1;
}
