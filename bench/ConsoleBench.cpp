// Console benchmark: runs hostprobe.exe and its peer, the same program
// written by hand in plain C (HostprobeConsolePeer.exe), in turn (A B A B ...)
// with standard output and standard error into pipes, each from CreateProcess
// until it has ended and all its output is read. Before timing, it checks that
// both print the same text with exit code 0, so the peer stays an honest
// yardstick.
//
//   console_bench [--quick] [--pairs N]
//
// Prints one table row (see BenchReport.h); exits with 1 when a program fails
// to run or the two print different texts.
#include "BenchReport.h"

#include "support/ChildProcess.h"
#include "support/ProgramFiles.h"

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct TRun {
    bool Ok = false;
    double Ms = 0;
    std::string Output;
    std::string Errors;
};

TRun RunOnce(const std::string& path) {
    TRun run;
    ChildRun child;
    try {
        child = RunChild(path);
    } catch (const std::runtime_error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return run;
    }
    if (!child.exitCode) {
        std::fprintf(stderr, "%s: did not end\n", path.c_str());
        return run;
    }
    if (*child.exitCode != 0) {
        std::fprintf(stderr, "%s: ended with exit code %lu\n", path.c_str(), *child.exitCode);
        return run;
    }
    run.Ms = child.elapsed.count();
    run.Output = std::move(child.output);
    run.Errors = std::move(child.errors);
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
    if (first.Output != second.Output || first.Errors != second.Errors) {
        std::fprintf(stderr,
                     "hostprobe.exe and HostprobeConsolePeer.exe print different texts:\n"
                     "%s--- against ---\n%s",
                     (first.Output + first.Errors).c_str(),
                     (second.Output + second.Errors).c_str());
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
        std::to_string(pairs) + " pairs run in turn after one warm-up each, output to pipes.");
    return 0;
}
