// hostprobe.exe: the facts THostprobe gathers, printed for scripts and people.
#include "Program.h"

#include <hostprobe/TextConversions.h>

#include <windows.h>

#include <string>
#include <vector>

int wmain(int argc, wchar_t* argv[]) {
    TStandardStream output(STD_OUTPUT_HANDLE);
    TStandardStream errors(STD_ERROR_HANDLE);
    try {
        std::vector<std::string> arguments;
        for (int i = 1; i < argc; ++i)
            arguments.push_back(hostprobe::TextFromWide(argv[i], CP_UTF8));
        return RunHostprobe(arguments, output, errors);
    } catch (...) {
        return kExitFailure; // no memory even for the arguments
    }
}
