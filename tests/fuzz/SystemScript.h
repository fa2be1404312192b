#pragma once
// The fuzzer's scripts of the system: how the component's and the registry
// accessor's calls answer, set on the tests' stand-in (StandInSystem). Names,
// directories and registry values of any bytes and size, answers that change
// between two calls, failures, and answers that break the calls' own rules
// (no terminating NUL, a size larger than the buffer). The answers write only
// within the buffer they are given, as far as the caller says the buffer
// reaches: the buffers are on the guarded heap, so a caller that names a size
// larger than its buffer makes the write fault.
#include "FuzzCase.h"
#include "Random.h"

#include "support/StandInSystem.h"

#include <string>
#include <vector>

// How a scripted call answers.
enum class TAnswerMode {
    Real,    // as the system does
    NoNul,   // fills the buffer with no terminating NUL and reports success
    Failure, // fails
    Liar,    // writes what fits, reports success and a size of its own
};

// GetComputerNameA or GetUserNameA.
struct TNameScript {
    TAnswerMode Mode = TAnswerMode::Real;
    std::string First; // the name at the first call
    std::string Later; // the name at every later call
    DWORD Error = 0;   // the last error of a failure
    DWORD Size = 0;    // the size a failure or a liar reports
};

// GetSystemDirectoryA or GetWindowsDirectoryA.
struct TDirectoryScript {
    TAnswerMode Mode = TAnswerMode::Real;
    std::string First;
    std::string Later;
    UINT Result = 0; // what a liar returns
};

struct TVersionScript {
    bool Succeeds = true;
    DWORD Major = 0, Minor = 0, Build = 0, Platform = 0;
    std::string ServicePack; // up to 128 bytes; all 128 means no NUL
};

// One registry value: what the first query (the size) and every later query
// (the data) find.
struct TValueScript {
    TAnswerMode Mode = TAnswerMode::Real;
    LONG FailureStatus = ERROR_ACCESS_DENIED;
    bool FailsFirst = false; // a failure at the size query rather than the data query
    DWORD FirstType = REG_SZ;
    std::string FirstData;
    DWORD LaterType = REG_SZ;
    std::string LaterData;
    DWORD LiarSize = 0;
};

struct TSystemScript {
    TNameScript ComputerName;
    TNameScript UserName;
    TDirectoryScript SystemDirectory;
    TDirectoryScript WindowsDirectory;
    TVersionScript Version;
    bool Wow64 = false;
    LONG OpenStatus = ERROR_SUCCESS;
    TValueScript Owner;        // RegisteredOwner
    TValueScript Organization; // RegisteredOrganization (and any other name)
};

TSystemScript RandomSystemScript(TRandom& random);
TValueScript RandomValueScript(TRandom& random);
void DescribeSystemScript(TFuzzCase& fuzzCase, const TSystemScript& script);
void DescribeValueScript(TFuzzCase& fuzzCase, const char* label, const TValueScript& script);

// What a registry value must read as, whatever the caller does inside: the
// text, or the message of the error it must raise.
struct TExpectedValue {
    bool Raises = false;
    std::string Text;    // when it does not raise
    std::string Message; // when it does
};
TExpectedValue ExpectedValue(const TValueScript& script, const std::string& name);

// The stand-in answering as `script` says, installed for the lifetime of this
// object: the ANSI calls, and the UTF-16 ones with each byte of the script a
// code unit (registry data: the same bytes).
class TScriptedSystem {
public:
    explicit TScriptedSystem(const TSystemScript& script);
    TScriptedSystem(const TScriptedSystem&) = delete;
    TScriptedSystem& operator=(const TScriptedSystem&) = delete;

    StandInSystem StandIn; // what was asked of it
    // What each name or directory call left in the caller's buffer, up to the
    // first NUL (all of it when it wrote none): the only texts the facts may hold.
    std::vector<std::string> ComputerNameTexts, UserNameTexts, SystemDirectoryTexts,
        WindowsDirectoryTexts;

private:
    // `texts`, when given, records what the call left in the buffer.
    template <class Char>
    BOOL AnswerName(const TNameScript& script, int& calls, DWORD overflowError, Char* buffer,
                    LPDWORD size, std::vector<std::string>* texts);
    template <class Char>
    UINT AnswerDirectory(const TDirectoryScript& script, int& calls, Char* buffer, UINT size,
                         std::vector<std::string>* texts);
    template <class Record> BOOL AnswerVersion(Record* info) const;
    LONG AnswerOpen(PHKEY result) const;
    LONG AnswerValue(HKEY key, const std::string& name, LPDWORD type, LPBYTE data, LPDWORD size,
                     bool first) const;

    const TSystemScript& FScript;
    int FComputerNameCalls = 0, FUserNameCalls = 0, FSystemDirectoryCalls = 0,
        FWindowsDirectoryCalls = 0;
    int FComputerNameCallsW = 0, FUserNameCallsW = 0, FSystemDirectoryCallsW = 0,
        FWindowsDirectoryCallsW = 0;
};

// Text up to its first NUL (all of it when it holds none).
std::string Head(const std::string& bytes);
