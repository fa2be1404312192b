/*
 * Formats text, numbers and string literals into a fixed buffer and writes them to one handle
 * shared by all writers. The formatting methods pass their characters through Put, which flushes a
 * full buffer first. SetReportHandle has to be called before anything is flushed: without a handle
 * Flush discards the buffer.
 */
#include "Report.h"

namespace {
HANDLE gReportHandle = nullptr;

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
} // namespace

void SetReportHandle(HANDLE handle) {
    gReportHandle = handle;
}

const char* ProgramName() {
    static char name[MAX_PATH] = "";
    if (!name[0]) {
        char path[MAX_PATH];
        // A path too long for the buffer is cut and reported as MAX_PATH characters. That counts
        // as a failure like 0, and the fixed name is used, as the cut path may have lost the file
        // name.
        const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
        const char* start = path;
        for (DWORD i = 0; i < length && i < MAX_PATH; ++i)
            if (path[i] == '\\' || path[i] == '/')
                start = path + i + 1;
        lstrcpynA(name, length && length < MAX_PATH ? start : "hostprobe_fuzz.exe", MAX_PATH);
    }
    return name;
}

void TReportWriter::Put(char c) {
    if (FUsed == sizeof FBuffer)
        Flush();
    FBuffer[FUsed++] = c;
}

void TReportWriter::Flush() {
    size_t start = 0;
    // WriteFile may take only part of the bytes, so the rest is offered again. An error or a write
    // of nothing ends the loop, which could otherwise run forever.
    while (start < FUsed && gReportHandle) {
        DWORD written = 0;
        if (!WriteFile(gReportHandle, FBuffer + start, static_cast<DWORD>(FUsed - start), &written,
                       nullptr) ||
            written == 0)
            break;
        start += written;
    }
    FUsed = 0;
}

TReportWriter& TReportWriter::Write(const char* text) {
    while (*text)
        Put(*text++);
    return *this;
}

TReportWriter& TReportWriter::Write(const char* bytes, size_t size) {
    for (size_t i = 0; i < size; ++i)
        Put(bytes[i]);
    return *this;
}

TReportWriter& TReportWriter::Number(std::uint64_t value) {
    char digits[24];
    size_t count = 0;
    // Digits come out lowest first, 263 as 3, 6, 2, and are put out backwards. The loop runs once
    // even for 0, and the largest value needs 20 of the 24 places.
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value);
    while (count)
        Put(digits[--count]);
    return *this;
}

TReportWriter& TReportWriter::Hex(std::uint64_t value) {
    Write("0x");
    bool started = false;
    for (int shift = 60; shift >= 0; shift -= 4) {
        const unsigned digit = (value >> shift) & 0xF;
        // Leading zeros are skipped, but the last digit is always written, so 0 gives "0x0".
        if (digit || started || shift == 0) {
            Put("0123456789ABCDEF"[digit]);
            started = true;
        }
    }
    return *this;
}

TReportWriter& TReportWriter::Literal(const char* bytes, size_t size) {
    Put('"');
    bool afterHexEscape = false;
    for (size_t i = 0; i < size; ++i) {
        const char c = bytes[i];
        const auto byte = static_cast<unsigned char>(c);
        // A hex escape swallows every hex digit after it: close and reopen.
        if (afterHexEscape && IsHexDigit(c))
            Write("\" \"");
        afterHexEscape = false;
        switch (c) {
        case '"':
            Write("\\\"");
            break;
        case '\\':
            Write("\\\\");
            break;
        case '\n':
            Write("\\n");
            break;
        case '\r':
            Write("\\r");
            break;
        case '\t':
            Write("\\t");
            break;
        case '?': // no trigraph, whatever the compiler
            Write("\\?");
            break;
        default:
            // The comparison uses the unsigned byte, since a plain char above 127 may be negative.
            if (byte < 0x20 || byte >= 0x7F) {
                Write("\\x");
                Put("0123456789ABCDEF"[byte >> 4]);
                Put("0123456789ABCDEF"[byte & 0xF]);
                afterHexEscape = true;
            } else {
                Put(c);
            }
        }
    }
    Put('"');
    return *this;
}

TReportWriter& TReportWriter::WideLiteral(const wchar_t* units, size_t size) {
    Write("L\"");
    bool afterHexEscape = false;
    for (size_t i = 0; i < size; ++i) {
        const auto unit = static_cast<unsigned>(units[i]);
        // The range is tested before the cast, which would drop the high bits and take 0x0141 for
        // the letter A.
        if (afterHexEscape && unit < 0x80 && IsHexDigit(static_cast<char>(unit)))
            Write("\" L\"");
        afterHexEscape = false;
        if (unit >= 0x20 && unit < 0x7F && unit != '"' && unit != '\\' && unit != '?') {
            Put(static_cast<char>(unit));
        } else {
            Write("\\x");
            for (int shift = 12; shift >= 0; shift -= 4)
                Put("0123456789ABCDEF"[(unit >> shift) & 0xF]);
            afterHexEscape = true;
        }
    }
    Put('"');
    return *this;
}
