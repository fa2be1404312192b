#include "ErrorBoxes.h"

#include "ErrorTexts.h"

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

void ShowLastResortError(const Exception& error) noexcept {
    constexpr UINT kStyle = MB_OK | MB_ICONSTOP | MB_TASKMODAL;
    try {
        const Text text = LastResortErrorTextFor(error);
        ShowOneErrorBox(error,
                        [&] { MessageBoxA(nullptr, text.c_str(), "Application Error", kStyle); });
    } catch (...) {
        MessageBoxA(nullptr, "Out of memory", "Application Error", kStyle);
    }
}

} // namespace hostprobe
