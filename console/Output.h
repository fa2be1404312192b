#pragma once
// Standard output and standard error as UTF-8 text. A console window gets the
// text as UTF-16 (WriteConsoleW), so every character shows whatever the
// console's code page; a pipe or a file gets the UTF-8 bytes unchanged.
#include <windows.h>

#include <string>

class TStandardStream {
public:
    // STD_OUTPUT_HANDLE or STD_ERROR_HANDLE. The handle belongs to the process
    // and is not closed here.
    explicit TStandardStream(DWORD which);

    bool IsConsole() const { return FConsole; }
    // False when the text could not be written whole. Without a handle
    // (started with no console and nothing redirected) nothing is written,
    // and that is no failure.
    bool Write(const std::string& utf8);

private:
    bool WriteToConsole(const std::string& utf8);
    bool WriteBytes(const std::string& bytes);

    HANDLE FHandle;
    bool FConsole;
};
