#pragma once
// Writing the fuzzer's reports to its own standard output. Nothing here
// allocates: a report may be written while the thread that ran the code under
// test is stopped in the middle of the heap.
#include <windows.h>

#include <cstddef>
#include <cstdint>

// Where reports go: standard output as it was when the fuzzer started (the
// console program's target redirects standard output while it runs).
void SetReportHandle(HANDLE handle);
// The program's file name, for the command line that runs an input again.
const char* ProgramName();

class TReportWriter {
public:
    TReportWriter() = default;
    ~TReportWriter() { Flush(); }
    TReportWriter(const TReportWriter&) = delete;
    TReportWriter& operator=(const TReportWriter&) = delete;

    TReportWriter& Write(const char* text);
    TReportWriter& Write(const char* bytes, size_t size);
    TReportWriter& Number(std::uint64_t value);
    TReportWriter& Hex(std::uint64_t value);
    // The bytes as a C++ string literal ("a\r\n\x80" "b"), ready to be pasted
    // into a test as it is.
    TReportWriter& Literal(const char* bytes, size_t size);
    // UTF-16 units as a wide literal (L"a\xD800").
    TReportWriter& WideLiteral(const wchar_t* units, size_t size);
    void Flush();

private:
    void Put(char c);

    char FBuffer[4096];
    size_t FUsed = 0;
};
