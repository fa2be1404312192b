#pragma once
// A system that answers the component's and the registry accessor's calls as
// the fuzzer scripts them: names, directories and registry values of any bytes
// and size, answers that change between two calls, failures, and answers that
// break the calls' own rules (no terminating NUL, a size larger than the
// buffer). It writes only within the buffer it is given, as far as the caller
// says the buffer reaches: the buffers are on the guarded heap, so a caller
// that names a size larger than its buffer makes this write fault.
#include "FuzzCase.h"
#include "Random.h"
#include "SystemCalls.h"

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

class TFakeSystem : public hostprobe::SystemCalls {
public:
    explicit TFakeSystem(const TSystemScript& script) : FScript(script) {}

    // What each name or directory call left in the caller's buffer, up to the
    // first NUL (all of it when it wrote none): the only texts the facts may hold.
    std::vector<std::string> ComputerNameTexts, UserNameTexts, SystemDirectoryTexts,
        WindowsDirectoryTexts;
    std::vector<std::string> OpenedKeys;
    std::vector<REGSAM> OpenAccess;
    int OpenKeys = 0;
    DWORD VersionRecordSize = 0;

    BOOL ReadComputerName(LPSTR buffer, LPDWORD size) override;
    BOOL ReadUserName(LPSTR buffer, LPDWORD size) override;
    UINT ReadSystemDirectory(LPSTR buffer, UINT size) override;
    UINT ReadWindowsDirectory(LPSTR buffer, UINT size) override;
    BOOL ReadVersion(OSVERSIONINFOA* info) override;
    LONG OpenRegistryKey(HKEY key, LPCSTR subKey, DWORD options, REGSAM access,
                         PHKEY result) override;
    LONG ReadRegistryValue(HKEY key, LPCSTR valueName, LPDWORD type, LPBYTE data,
                           LPDWORD size) override;
    LONG CloseRegistryKey(HKEY key) override;
    bool IsWow64() override { return FScript.Wow64; }

private:
    BOOL AnswerName(const TNameScript& script, int& calls, DWORD overflowError, LPSTR buffer,
                    LPDWORD size, std::vector<std::string>& texts);
    UINT AnswerDirectory(const TDirectoryScript& script, int& calls, LPSTR buffer, UINT size,
                         std::vector<std::string>& texts);

    const TSystemScript& FScript;
    int FComputerNameCalls = 0, FUserNameCalls = 0, FSystemDirectoryCalls = 0,
        FWindowsDirectoryCalls = 0;
    std::vector<std::pair<std::string, int>> FValueQueries;
};

// Text up to its first NUL (all of it when it holds none).
std::string Head(const std::string& bytes);

// A fake key handle: what RegOpenKeyEx gives.
extern const HKEY kFakeKey;
