#pragma once
// The fuzzer's targets: each makes one input from its random source, runs the
// code under test on it and checks what came out.
#include "FuzzCase.h"
#include "Random.h"

#include <memory>
#include <string>
#include <vector>

struct TFuzzTarget {
    const char* Name;
    const char* Covers;
    void (*Run)(TRandom& random, TFuzzCase& fuzzCase);
};

const std::vector<TFuzzTarget>& FuzzTargets();

void FuzzLayout(TRandom& random, TFuzzCase& fuzzCase);
void FuzzTextUtf8(TRandom& random, TFuzzCase& fuzzCase);
void FuzzTextDoubleByte(TRandom& random, TFuzzCase& fuzzCase);
void FuzzTextSingleByte(TRandom& random, TFuzzCase& fuzzCase);
void FuzzProcessTexts(TRandom& random, TFuzzCase& fuzzCase);
void FuzzConsoleOptions(TRandom& random, TFuzzCase& fuzzCase);
void FuzzConsoleFormat(TRandom& random, TFuzzCase& fuzzCase);
void FuzzRegistry(TRandom& random, TFuzzCase& fuzzCase);
void FuzzComponent(TRandom& random, TFuzzCase& fuzzCase);
void FuzzConsoleProgram(TRandom& random, TFuzzCase& fuzzCase);

// `text` in a string object of its own on the guarded heap. A text of 16
// bytes or more has its characters in a block that ends with its terminating
// NUL, against an inaccessible page. A shorter one lives in the object's
// inline buffer, the last 16 bytes of the object, so that 15 - length bytes
// of slack follow its NUL.
inline std::unique_ptr<std::string> Placed(const std::string& text) {
    return std::make_unique<std::string>(text);
}
inline std::unique_ptr<std::wstring> Placed(const std::wstring& text) {
    return std::make_unique<std::wstring>(text);
}

// Checks shared by the targets.
bool IsWellFormedUtf8(const std::string& text);           // by the system's converter
std::u32string CodePointsOfUtf8(const std::string& text); // U+FFFD for each stray byte
// A code point a terminal might act on: C0, DEL, C1, U+2028, U+2029.
bool IsControlCode(char32_t code);
