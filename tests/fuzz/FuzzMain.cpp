// hostprobe_fuzz: feeds generated input to every parser of outside bytes in
// the project and checks what comes out. docs/fuzzing.md tells how to run it.
//
//   hostprobe_fuzz [--seed N] [--count N] [--seconds N] [--target NAME]...
//                  [--input K] [--hang-seconds N] [--list]
#include "FuzzCase.h"
#include "GuardedHeap.h"
#include "Report.h"
#include "Targets.h"
#include "Watch.h"

#include <hostprobe/Exceptions.h>

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace hostprobe;

namespace {

struct TOptions {
    std::uint64_t Seed = 1;
    std::uint64_t Count = 0; // inputs in all; 0: no limit
    double Seconds = 0;      // 0: no limit
    // Empty means that every target runs.
    std::vector<std::string> Targets;
    // A flag of its own, because 0 is a valid input number.
    bool OneInput = false;
    std::uint64_t Input = 0;
    unsigned HangSeconds = 60;
    bool List = false;
};

[[noreturn]] void Usage(const char* problem) {
    std::fprintf(stderr,
                 "hostprobe_fuzz: %s\n"
                 "usage: hostprobe_fuzz [--seed N] [--count N] [--seconds N] [--target NAME]...\n"
                 "                      [--input K] [--hang-seconds N] [--list]\n"
                 "Without --count or --seconds it runs for 10 seconds.\n",
                 problem);
    std::exit(2);
}

// Takes the argument after option i and leaves i on it, so that the loop in ReadOptions goes on
// behind the number.
std::uint64_t NumberArgument(int argc, char** argv, int& i) {
    if (i + 1 >= argc)
        Usage("a number is missing");
    char* end = nullptr;
    const unsigned long long value = std::strtoull(argv[++i], &end, 10);
    // Refuses an empty argument and one with anything after its digits: "12x" leaves end at the x.
    if (!*argv[i] || *end)
        Usage("not a number");
    return value;
}

TOptions ReadOptions(int argc, char** argv) {
    TOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--seed")
            options.Seed = NumberArgument(argc, argv, i);
        else if (option == "--count")
            options.Count = NumberArgument(argc, argv, i);
        else if (option == "--seconds")
            options.Seconds = static_cast<double>(NumberArgument(argc, argv, i));
        else if (option == "--hang-seconds")
            options.HangSeconds = static_cast<unsigned>(NumberArgument(argc, argv, i));
        else if (option == "--input") {
            options.Input = NumberArgument(argc, argv, i);
            options.OneInput = true;
        } else if (option == "--target" && i + 1 < argc)
            options.Targets.push_back(argv[++i]);
        else if (option == "--list")
            options.List = true;
        else
            Usage(("unknown option " + option).c_str());
    }
    // Without this default the loop in Fuzz would have no limit to stop it. A count of 0 given on
    // the command line is no limit either.
    if (!options.Count && options.Seconds <= 0 && !options.OneInput)
        options.Seconds = 10;
    return options;
}

// Input K of a target comes from the seed, the target's name and K alone, so
// that it can be run again by itself.
std::uint64_t InputSeed(std::uint64_t seed, const char* target, std::uint64_t index) {
    // Hashes the characters of the name, not its address, so the result is the same in every run.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char* c = target; *c; ++c)
        hash = (hash ^ static_cast<unsigned char>(*c)) * 1099511628211ull;
    // The products wrap at 64 bits. The multiplier of index is odd, so for one seed and target two
    // different indexes never give the same result.
    return seed * 0x9E3779B97F4A7C15ull ^ hash ^ (index * 0xD1B54A32D192ED03ull);
}

// Inputs is both the count shown at the end and the number of the target's next input.
struct TTargetFigures {
    const TFuzzTarget* Target;
    std::uint64_t Inputs = 0;
    double Seconds = 0;
};

// Seconds from an arbitrary start, so only the difference of two calls has a meaning. The
// frequency is read once, as it does not change while the system runs.
double Now() {
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// Runs the targets by turns, one input each, until a limit is reached; figures must not be empty.
// With three targets and a count of 10 they get 4, 3 and 3 inputs. The one TFuzzCase serves all of
// them, so its failure total is that of the whole run.
int Fuzz(const TOptions& options, std::vector<TTargetFigures>& figures, std::uint64_t& failures) {
    TFuzzCase fuzzCase;
    const double start = Now();
    std::uint64_t total = 0;
    for (size_t turn = 0;; ++turn) {
        TTargetFigures& target = figures[turn % figures.size()];
        // A single input runs once per chosen target, whatever the other limits say. Otherwise the
        // limit reached first ends the run. Limits are tested between inputs, so a slow input can
        // carry the run past its seconds.
        if (options.OneInput ? total == figures.size()
                             : (options.Count && total >= options.Count) ||
                                   (options.Seconds > 0 && Now() - start >= options.Seconds))
            break;
        // Numbers go up from 0 for each target by itself, so an input's number does not depend on
        // which other targets were chosen.
        const std::uint64_t index = options.OneInput ? options.Input : target.Inputs;
        NoteProgress();
        TRandom random(InputSeed(options.Seed, target.Target->Name, index));
        fuzzCase.Start(target.Target->Name, options.Seed, index);
        // Only after Start, so that a report made from the current case shows this input's seed
        // and number rather than those of the one before.
        SetCurrentCase(&fuzzCase);
        const double begun = Now();
        try {
            target.Target->Run(random, fuzzCase);
        } catch (...) {
            // Counts as a failure of this input, reported with the parts added so far, and the run
            // goes on with the next target.
            fuzzCase.Fail("an error escaped the target's own checks");
        }
        target.Seconds += Now() - begun;
        SetCurrentCase(nullptr);
        ++target.Inputs;
        ++total;
        // Copied out after each input, because fuzzCase is gone when the function returns and main
        // still prints the total.
        failures = fuzzCase.Failures();
    }
    return failures ? 1 : 0;
}

void PrintFigures(const TOptions& options, const std::vector<TTargetFigures>& figures,
                  double seconds, std::uint64_t failures) {
    std::uint64_t inputs = 0;
    std::printf("%-16s %10s %9s %10s\n", "target", "inputs", "seconds", "inputs/s");
    for (const TTargetFigures& target : figures) {
        inputs += target.Inputs;
        std::printf("%-16s %10llu %9.1f %10.0f\n", target.Target->Name,
                    static_cast<unsigned long long>(target.Inputs), target.Seconds,
                    target.Seconds > 0 ? static_cast<double>(target.Inputs) / target.Seconds : 0.0);
    }
    // The heap counts requests over the whole process and takes nothing off when a block is freed,
    // so these are not blocks in use.
    const TGuardedHeapFigures heap = GuardedHeapFigures();
    std::printf("seed %llu, ANSI code page %u: %llu inputs in %.1f s (%.0f/s), "
                "0 faults, %llu broken invariants; %llu heap blocks, %llu of them without a "
                "guard page\n",
                static_cast<unsigned long long>(options.Seed), GetACP(),
                static_cast<unsigned long long>(inputs), seconds,
                seconds > 0 ? static_cast<double>(inputs) / seconds : 0.0,
                static_cast<unsigned long long>(failures),
                static_cast<unsigned long long>(heap.Blocks),
                static_cast<unsigned long long>(heap.Unguarded));
    std::fflush(stdout);
}

} // namespace

// The name is what --target matches and what InputSeed hashes: renaming a target changes all its
// inputs, while moving it in the table changes only its turn. The table is static, so the pointers
// to its entries that main puts in the figures stay valid.
const std::vector<TFuzzTarget>& FuzzTargets() {
    static const std::vector<TFuzzTarget> targets = {
        {"layout", "ReadLayout: layouts of any bytes, made and mutated", FuzzLayout},
        {"text_utf8", "text by character and its conversions, in UTF-8", FuzzTextUtf8},
        {"text_932", "text by character and its conversions, in code page 932", FuzzTextDoubleByte},
        {"text_1252", "text by character and its conversions, in code page 1252",
         FuzzTextSingleByte},
        {"process_texts",
         "error box texts, application title, text as drawn, UTF-8 conversions, IntFromText",
         FuzzProcessTexts},
        {"console_options", "ParseCommandLine, FindPropertyName, error lines", FuzzConsoleOptions},
        {"console_format", "VisibleText, FormatList, FormatJson, FormatValue", FuzzConsoleFormat},
        {"registry", "TRegistry::ReadString on scripted answers of every type and size",
         FuzzRegistry},
        {"component", "THostprobe on scripted names, directories, version and registry",
         FuzzComponent},
        {"console_program", "hostprobe.exe from arguments to output on scripted answers",
         FuzzConsoleProgram},
    };
    return targets;
}

int main(int argc, char** argv) {
    SetReportHandle(GetStdHandle(STD_OUTPUT_HANDLE));
    ProgramName();
    InstallOutOfMemoryHandler(); // as every program of the library does
    const TOptions options = ReadOptions(argc, argv);

    std::vector<TTargetFigures> figures;
    for (const TFuzzTarget& target : FuzzTargets()) {
        if (options.List)
            std::printf("%-16s %s\n", target.Name, target.Covers);
        bool chosen = options.Targets.empty();
        for (const std::string& name : options.Targets)
            chosen = chosen || name == target.Name;
        // Figures follow the order of the table, not that of the --target options.
        if (chosen)
            figures.push_back({&target});
    }
    // Leaves before the names are checked, so --list prints the whole table even next to an
    // unknown --target.
    if (options.List)
        return 0;
    // A known name selects one entry, so fewer entries than names means that a name matched
    // nothing or was given twice. This also keeps an empty list from Fuzz, which divides by its
    // size.
    if (figures.size() == 0 || (options.Targets.size() && figures.size() != options.Targets.size()))
        Usage("unknown target (--list names them)");

    const double start = Now();
    // The loop's own thread, with a stack of 1 MiB: deep recursion overflows
    // it soon, and the watcher reports it.
    std::uint64_t failures = 0;
    // The lambda works on main's own variables by reference; they are read again below, after
    // RunWatched has returned.
    const int result =
        RunWatched([&] { return Fuzz(options, figures, failures); }, 1 << 20, options.HangSeconds);
    PrintFigures(options, figures, Now() - start, failures);
    return result;
}
