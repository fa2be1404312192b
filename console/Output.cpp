/*
 * Decides once, at construction, whether the stream is a console, and sends each text down one of
 * two paths: converted to UTF-16 for a console, or as plain bytes otherwise. Both paths loop until
 * everything is written or a call fails.
 */
#include "Output.h"

#include <hostprobe/TextConversions.h>

#include <algorithm>

using hostprobe::WideFromText;

namespace {

// Older consoles refuse large writes; this many UTF-16 units go at once.
constexpr size_t kConsoleChunk = 8192;

bool IsHighSurrogate(wchar_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

} // namespace

TStandardStream::TStandardStream(DWORD which) : FHandle(GetStdHandle(which)), FConsole(false) {
    // GetStdHandle gives INVALID_HANDLE_VALUE on failure and null when there is no handle; both
    // become null, so Write has one case to test.
    if (FHandle == INVALID_HANDLE_VALUE)
        FHandle = nullptr;
    DWORD mode = 0;
    // GetConsoleMode fails for a pipe or a file, which is how redirection is recognised.
    FConsole = FHandle != nullptr && GetConsoleMode(FHandle, &mode);
}

bool TStandardStream::Write(const std::string& utf8) {
    if (!FHandle || utf8.empty())
        return true;
    return FConsole ? WriteToConsole(utf8) : WriteBytes(utf8);
}

bool TStandardStream::WriteToConsole(const std::string& utf8) {
    const std::wstring text = WideFromText(utf8, CP_UTF8);
    size_t start = 0;
    while (start < text.size()) {
        // If the last unit of a full chunk is a high surrogate, 8191 units go now and the pair
        // starts the next chunk.
        size_t count = std::min(kConsoleChunk, text.size() - start);
        // A surrogate pair stays in one piece.
        if (start + count < text.size() && IsHighSurrogate(text[start + count - 1]))
            --count;
        DWORD written = 0;
        if (!WriteConsoleW(FHandle, text.data() + start, static_cast<DWORD>(count), &written,
                           nullptr) ||
            written == 0)
            return false;
        start += written;
    }
    return true;
}

bool TStandardStream::WriteBytes(const std::string& bytes) {
    size_t start = 0;
    while (start < bytes.size()) {
        DWORD written = 0;
        if (!WriteFile(FHandle, bytes.data() + start, static_cast<DWORD>(bytes.size() - start),
                       &written, nullptr) ||
            written == 0)
            return false;
        // Moves on by what was accepted, since a call may take less than it was offered.
        start += written;
    }
    return true;
}
