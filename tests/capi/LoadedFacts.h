#pragma once
// hostprobe.dll loaded by name and freed again, as a host in another
// language loads it, its fact functions found with GetProcAddress, and every
// fact read through them: the length first, then the text into a buffer of
// that length and its NUL.
#include <hostprobe/facts.h>

#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

// What reading every fact gave: for each fact as UTF-8, then as UTF-16, the
// last call's return value (the length, or an error code), and the buffer of
// the second call, the text and its NUL (empty when the first call failed).
struct FactReading {
    std::vector<int> results;
    std::vector<std::string> utf8;
    std::vector<std::wstring> utf16;
};

bool operator==(const FactReading& left, const FactReading& right);
void PrintTo(const FactReading& reading, std::ostream* out);

class LoadedFacts {
public:
    LoadedFacts();
    ~LoadedFacts();
    LoadedFacts(const LoadedFacts&) = delete;
    LoadedFacts& operator=(const LoadedFacts&) = delete;

    // Whether the DLL and both fact functions were found.
    bool Found() const { return FUtf8 && FUtf16; }
    // Reads one fact, the length first; returns the last call's result and
    // leaves the buffer of the second call in `text`.
    int ReadUtf8(int fact, std::string& text) const;
    int ReadUtf16(int fact, std::wstring& text) const;
    FactReading ReadEveryFact() const;
    // Until the DLL is freed, every allocation of the DLL fails, as when
    // memory runs out: its import of the C run time's malloc is pointed at a
    // function that returns null. False when it imports no malloc.
    bool FailAllocations();
    // The same for its import of HeapAlloc, from which the DLL keeps each
    // thread's exception state.
    bool FailHeapAllocations();

private:
    HMODULE FDll;
    decltype(&hostprobe_fact_utf8) FUtf8 = nullptr;
    decltype(&hostprobe_fact_utf16) FUtf16 = nullptr;
};
