/*
 * Holds the parts of the input being run and writes them out when a check on it fails. Start drops
 * the previous input's parts, the Add methods append new ones in call order, and Fail prints them
 * with the command that runs the input again. The failure total and the report counts per target
 * outlive Start, so they cover all inputs given to one object.
 */
#include "FuzzCase.h"

#include "Report.h"

#include <algorithm>

using namespace hostprobe;

namespace {
const TFuzzCase* gCurrentCase = nullptr;
// Reports shown in full per target and run; the rest are counted.
constexpr std::uint64_t kReportsInFull = 3;
// Longer parts are shown in part; the command line runs the whole input again.
constexpr size_t kLongestShown = 2000;
} // namespace

const TFuzzCase* CurrentCase() {
    return gCurrentCase;
}

// Keeps the pointer alone, so the case must stay alive until the next call replaces it or sets it
// to null.
void SetCurrentCase(const TFuzzCase* fuzzCase) {
    gCurrentCase = fuzzCase;
}

// The name is kept as a pointer, not copied, so its text must outlive the case. The failure counts
// are left as they are.
void TFuzzCase::Start(const char* target, std::uint64_t seed, std::uint64_t index) {
    FTarget = target;
    FSeed = seed;
    FIndex = index;
    FParts.clear();
}

void TFuzzCase::AddText(const char* label, const std::string& bytes) {
    FParts.push_back({label, TPart::kBytes, bytes, {}, 0, {}});
}

void TFuzzCase::AddWide(const char* label, const std::wstring& units) {
    FParts.push_back({label, TPart::kWide, {}, units, 0, {}});
}

void TFuzzCase::AddNumber(const char* label, std::int64_t value) {
    FParts.push_back({label, TPart::kNumber, {}, {}, value, {}});
}

void TFuzzCase::AddTexts(const char* label, const std::vector<std::string>& texts) {
    FParts.push_back({label, TPart::kList, {}, {}, 0, texts});
}

void TFuzzCase::Fail(const std::string& what) {
    ++FFailures;
    // Compares the pointers, not the text: a target is found again because its Start calls pass
    // the same pointer.
    auto reported = std::find_if(FReported.begin(), FReported.end(),
                                 [&](const auto& entry) { return entry.first == FTarget; });
    if (reported == FReported.end())
        reported = FReported.insert(FReported.end(), {FTarget, 0});
    // Tests the count before raising it: reports 1 to 3 see 0, 1 and 2 and are printed, the fourth
    // sees 3 and is only counted.
    if (reported->second++ >= kReportsInFull)
        return;
    TReportWriter writer;
    writer.Write("INVARIANT BROKEN in target ").Write(FTarget).Write(": ");
    writer.Write(what.data(), what.size()).Write("\n");
    Print(writer);
}

void TFuzzCase::Print(TReportWriter& writer) const {
    writer.Write("  input:\n");
    // By reference, since copying a part's strings would allocate.
    for (const TPart& part : FParts) {
        writer.Write("    ").Write(part.Label).Write(" = ");
        switch (part.Kind) {
        case TPart::kBytes:
            writer.Literal(part.Bytes.data(), std::min(part.Bytes.size(), kLongestShown));
            if (part.Bytes.size() > kLongestShown)
                writer.Write(" ... (the first ")
                    .Number(kLongestShown)
                    .Write(" of ")
                    .Number(part.Bytes.size())
                    .Write(" bytes)");
            break;
        case TPart::kWide:
            writer.WideLiteral(part.Wide.data(), std::min(part.Wide.size(), kLongestShown));
            if (part.Wide.size() > kLongestShown)
                writer.Write(" ... (the first ")
                    .Number(kLongestShown)
                    .Write(" of ")
                    .Number(part.Wide.size())
                    .Write(" units)");
            break;
        case TPart::kNumber:
            // Adding 1 before negating keeps the smallest value in range: -5 gives 4 + 1 = 5, and
            // -2^63 gives 2^63 - 1, then 2^63 in unsigned arithmetic.
            if (part.Value < 0)
                writer.Write("-").Number(static_cast<std::uint64_t>(-(part.Value + 1)) + 1);
            else
                writer.Number(static_cast<std::uint64_t>(part.Value));
            break;
        case TPart::kList:
            writer.Write("{");
            for (size_t i = 0; i < part.Texts.size(); ++i) {
                if (i)
                    writer.Write(", ");
                writer.Literal(part.Texts[i].data(), std::min(part.Texts[i].size(), kLongestShown));
                if (part.Texts[i].size() > kLongestShown)
                    writer.Write(" ... (the first ")
                        .Number(kLongestShown)
                        .Write(" of ")
                        .Number(part.Texts[i].size())
                        .Write(" bytes)");
            }
            writer.Write("}");
            break;
        }
        writer.Write("\n");
    }
    writer.Write("  again, on ANSI code page ").Number(GetACP()).Write(": ").Write(ProgramName());
    writer.Write(" --seed ").Number(FSeed).Write(" --target ").Write(FTarget);
    writer.Write(" --input ").Number(FIndex).Write("\n");
    writer.Flush();
}
