#pragma once
// The figures a benchmark prints: a summary of its samples and the rows of the
// table that scripts/bench.sh gathers. Lines that start with "|" are rows of
// that table; lines that start with "#" are notes printed under it.
#include <windows.h>

#include <string>
#include <vector>

struct TSummary {
    double Median = 0;
    double Min = 0;
    double Max = 0;
    size_t Count = 0;
};

// The median (the mean of the middle two for an even count), least and
// greatest sample.
TSummary Summarise(std::vector<double> samples);

// | measure | ours: median (min-max) | peer: median (min-max) | ratio | target |
// The ratio is our median over the peer's; `decimals` is for the figures.
void PrintRow(const std::string& measure, const TSummary& ours, const TSummary& peer, int decimals,
              double targetRatio);
void PrintNote(const std::string& note);

// The number of a command-line option such as "--pairs 21", or `fallback`.
// Anything but a whole number from 1 up ends the program with exit code 2.
int IntOption(int argc, char** argv, const char* name, int fallback);
bool HasOption(int argc, char** argv, const char* name);

// The performance counter, in milliseconds or microseconds.
double NowMilliseconds();
double NowMicroseconds();
