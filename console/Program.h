#pragma once
// hostprobe.exe from its arguments to its exit code.
#include "Output.h"

#include <string>
#include <vector>

enum TExitCode : int {
    kExitSuccess = 0,
    kExitFailure = 1, // a fact could not be read, or the output could not be written
    kExitUsage = 2,   // the command line is wrong
};

// Runs the program with the arguments that follow its name (UTF-8), writing
// to `output` and `errors`.
int RunHostprobe(const std::vector<std::string>& arguments, TStandardStream& output,
                 TStandardStream& errors);
