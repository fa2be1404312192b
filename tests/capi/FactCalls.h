#pragma once
// hostprobe.dll's facts as a caller reads them: the length first, then a
// buffer of that length and its NUL.
#include <hostprobe/facts.h>

#include <string>

// What a fact function gave: its return value and the text the buffer held.
struct FactCall {
    int result = 0;
    std::string utf8;
    std::wstring utf16;
};

inline FactCall Utf8Fact(int fact) {
    FactCall call;
    call.result = hostprobe_fact_utf8(fact, nullptr, 0);
    if (call.result < 0)
        return call;
    std::string buffer(static_cast<size_t>(call.result) + 1, '#');
    call.result = hostprobe_fact_utf8(fact, buffer.data(), static_cast<int>(buffer.size()));
    if (call.result >= 0)
        call.utf8 = buffer.substr(0, static_cast<size_t>(call.result));
    return call;
}

inline FactCall Utf16Fact(int fact) {
    FactCall call;
    call.result = hostprobe_fact_utf16(fact, nullptr, 0);
    if (call.result < 0)
        return call;
    std::wstring buffer(static_cast<size_t>(call.result) + 1, L'#');
    call.result = hostprobe_fact_utf16(fact, buffer.data(), static_cast<int>(buffer.size()));
    if (call.result >= 0)
        call.utf16 = buffer.substr(0, static_cast<size_t>(call.result));
    return call;
}
