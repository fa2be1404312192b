// Console benchmark: runs hostprobe.exe and its peer, the same program
// written by hand in plain C (HostprobeConsolePeer.exe), in turn (A B A B ...)
// with standard output into a pipe, each from CreateProcess until it has
// ended and all its output is read. Before timing, it checks that both print
// the same text with exit code 0, so the peer stays an honest yardstick.
//
//   console_bench [--quick] [--pairs N]
//
// Prints one table row (see BenchReport.h); exits with 1 when a program fails
// to run or the two print different texts.
#include "BenchReport.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr DWORD kWaitLimitMs = 15000;

struct TRun {
    bool Ok = false;
    double Ms = 0;
    std::string Output;
};

TRun RunOnce(const std::string& path) {
    TRun run;
    SECURITY_ATTRIBUTES inheritable = {sizeof inheritable, nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0))
        return run;
    THandle reading(readEnd);
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = writeEnd;
    std::string commandLine = "\"" + path + "\"";
    PROCESS_INFORMATION started = {};

    const double start = NowMilliseconds();
    const BOOL created = CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &started);
    // The child has its own copy of the writing end; the pipe ends with it.
    CloseHandle(writeEnd);
    if (!created) {
        std::fprintf(stderr, "cannot start %s (error %lu)\n", path.c_str(), GetLastError());
        return run;
    }
    THandle process(started.hProcess);
    THandle thread(started.hThread);
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(readEnd, buffer, sizeof buffer, &read, nullptr) && read > 0)
        run.Output.append(buffer, read);
    if (WaitForSingleObject(process.Get(), kWaitLimitMs) != WAIT_OBJECT_0) {
        std::fprintf(stderr, "%s: did not end\n", path.c_str());
        TerminateProcess(process.Get(), 255);
        return run;
    }
    run.Ms = NowMilliseconds() - start;
    DWORD exitCode = 255;
    GetExitCodeProcess(process.Get(), &exitCode);
    if (exitCode != 0) {
        std::fprintf(stderr, "%s: ended with exit code %lu\n", path.c_str(), exitCode);
        return run;
    }
    run.Ok = true;
    return run;
}

} // namespace

int main(int argc, char** argv) {
    const int pairs = IntOption(argc, argv, "--pairs", HasOption(argc, argv, "--quick") ? 2 : 21);
    const std::string program = OwnFolder() + "hostprobe.exe";
    const std::string peer = OwnFolder() + "HostprobeConsolePeer.exe";

    // Warm-up, which also checks that both print the same text.
    const TRun first = RunOnce(program);
    const TRun second = RunOnce(peer);
    if (!first.Ok || !second.Ok)
        return 1;
    if (first.Output != second.Output) {
        std::fprintf(stderr,
                     "hostprobe.exe and HostprobeConsolePeer.exe print different texts:\n"
                     "%s--- against ---\n%s",
                     first.Output.c_str(), second.Output.c_str());
        return 1;
    }

    std::vector<double> ours, theirs;
    for (int pair = 0; pair < pairs; ++pair) {
        const TRun a = RunOnce(program);
        const TRun b = RunOnce(peer);
        if (!a.Ok || !b.Ok)
            return 1;
        ours.push_back(a.Ms);
        theirs.push_back(b.Ms);
    }
    PrintRow("hostprobe.exe: whole run, start to end (ms)", Summarise(ours), Summarise(theirs), 1,
             1.10);
    PrintNote(
        "hostprobe.exe against HostprobeConsolePeer.exe (plain C, the same calls and text): " +
        std::to_string(pairs) + " pairs run in turn after one warm-up each, output to a pipe.");
    return 0;
}
