#pragma once
// One input of one target: its parts, kept so that a report can show them,
// and the checks made on what the code under test did with them.
#include <hostprobe/Exceptions.h>

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

class TReportWriter;

class TFuzzCase {
public:
    // Starts input number `index` of `target`, made from `seed`.
    void Start(const char* target, std::uint64_t seed, std::uint64_t index);

    // The input's parts, in the order a test row would give them.
    void AddText(const char* label, const std::string& bytes);
    void AddWide(const char* label, const std::wstring& units);
    void AddNumber(const char* label, std::int64_t value);
    void AddTexts(const char* label, const std::vector<std::string>& texts);

    // Records a broken invariant and reports it, with the input (the first
    // few of each target in full; the rest are counted).
    void Fail(const std::string& what);
    bool Check(bool holds, const char* what) {
        if (!holds)
            Fail(what);
        return holds;
    }

    std::uint64_t Failures() const { return FFailures; }
    const char* Target() const { return FTarget; }
    // The input and how to run it again. Allocates nothing.
    void Print(TReportWriter& writer) const;

private:
    struct TPart {
        const char* Label;
        enum TKind { kBytes, kWide, kNumber, kList } Kind;
        std::string Bytes;
        std::wstring Wide;
        std::int64_t Value;
        std::vector<std::string> Texts;
    };
    const char* FTarget = "";
    std::uint64_t FSeed = 0;
    std::uint64_t FIndex = 0;
    std::vector<TPart> FParts;
    std::uint64_t FFailures = 0;
    // Reports written so far, by target.
    std::vector<std::pair<const char*, std::uint64_t>> FReported;
};

// The input being run, for the fault report; null between inputs.
const TFuzzCase* CurrentCase();
void SetCurrentCase(const TFuzzCase* fuzzCase);

// What an error raised by the code under test was.
struct TRaised {
    bool Any = false;
    std::string ClassName;
    std::string Message;
};

// Runs `work`. An error of one of the library's classes (derived from
// Exception) with a message is returned; anything else thrown, or an error
// without a message, is a broken invariant.
template <class Work> TRaised Raising(TFuzzCase& fuzzCase, Work work) {
    TRaised raised;
    try {
        work();
        return raised;
    } catch (const hostprobe::Exception& error) {
        raised = {true, error.ClassName(), error.Message()};
        fuzzCase.Check(!raised.Message.empty(), "an error without a message");
    } catch (const std::exception& error) {
        raised = {true, "std::exception", error.what()};
        fuzzCase.Fail(std::string("an error that is none of the library's classes: ") +
                      error.what());
    } catch (...) {
        raised = {true, "unknown", ""};
        fuzzCase.Fail("something thrown that is no error class at all");
    }
    return raised;
}

// Expects `work` to raise nothing at all.
template <class Work> void NotRaising(TFuzzCase& fuzzCase, const char* what, Work work) {
    const TRaised raised = Raising(fuzzCase, work);
    if (raised.Any)
        fuzzCase.Fail(std::string(what) + " raised " + raised.ClassName + ": " + raised.Message);
}
