/*
 * Turns timing samples into table rows and notes on standard output, and supplies the clock and
 * option parsing a benchmark needs around them. Samples are differences between two clock
 * readings; they are reduced to a summary, and two summaries make a row. The only state kept
 * between calls is the counter's tick rate.
 */
#include "BenchReport.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// Taken by value because sorting reorders the samples. With none, every figure stays 0.
TSummary Summarise(std::vector<double> samples) {
    TSummary summary;
    summary.Count = samples.size();
    if (samples.empty())
        return summary;
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    // Four samples give middle 2, so [1] and [2] are averaged; five give [2] alone.
    summary.Median =
        samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
    summary.Min = samples.front();
    summary.Max = samples.back();
    return summary;
}

namespace {
std::string Figure(const TSummary& summary, int decimals) {
    char text[96];
    std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", decimals, summary.Median, decimals,
                  summary.Min, decimals, summary.Max);
    return text;
}
} // namespace

void PrintRow(const std::string& measure, const TSummary& ours, const TSummary& peer, int decimals,
              double targetRatio) {
    const double ratio = peer.Median > 0 ? ours.Median / peer.Median : 0;
    // The verdict uses the unrounded ratio: 1.104 against 1.10 prints as 1.10x, yet MISSED.
    std::printf("| %s | %s | %s | %.2fx | <= %.2fx %s |\n", measure.c_str(),
                Figure(ours, decimals).c_str(), Figure(peer, decimals).c_str(), ratio, targetRatio,
                ratio <= targetRatio ? "met" : "MISSED");
    std::fflush(stdout);
}

void PrintNote(const std::string& note) {
    std::printf("# %s\n", note.c_str());
    std::fflush(stdout);
}

int IntOption(int argc, char** argv, const char* name, int fallback) {
    // The bound leaves a value to read after the name; a name in last place yields the fallback.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) != 0)
            continue;
        const char* text = argv[i + 1];
        char* end = nullptr;
        // strtol sets errno on overflow but never clears it.
        errno = 0;
        const long number = std::strtol(text, &end, 10);
        if (end == text || *end != '\0' || errno == ERANGE || number < 1 || number > INT_MAX) {
            std::fprintf(stderr, "%s takes a whole number from 1 up, not \"%s\"\n", name, text);
            std::exit(2);
        }
        return static_cast<int>(number);
    }
    return fallback;
}

bool HasOption(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return true;
    return false;
}

double NowMicroseconds() {
    // The rate is fixed while the system runs, so one query serves all calls.
    static const double ticksPerMicrosecond = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return static_cast<double>(frequency.QuadPart) / 1e6;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) / ticksPerMicrosecond;
}

double NowMilliseconds() {
    return NowMicroseconds() / 1000.0;
}
