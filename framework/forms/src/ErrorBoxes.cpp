#include "ErrorBoxes.h"

#include <windows.h>

namespace hostprobe {

void WriteErrorToDebugger(const Exception& error) noexcept {
    try {
        Text line = Text(error.ClassName()) + ": " + error.Message();
        // No byte of a character of several bytes is CR or LF in any ANSI
        // code page, so each one found is a line break of its own.
        for (char& c : line)
            if (c == '\r' || c == '\n')
                c = ' ';
        line += '\n';
        OutputDebugStringA(line.c_str());
    } catch (...) {
        OutputDebugStringA(error.Message().c_str()); // no memory for the whole line
    }
}

} // namespace hostprobe
