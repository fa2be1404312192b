#include "SystemScript.h"

#include "TextSource.h"

#include <hostprobe/TextConversions.h>

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace hostprobe;

// Cuts the bytes at their first NUL, as a C string would be read. Without a NUL, find gives npos
// and min picks the full size.
std::string Head(const std::string& bytes) {
    return bytes.substr(0, std::min(bytes.size(), bytes.find('\0')));
}

namespace {

// The key the scripted RegOpenKeyEx gives: no handle the system gives.
const HKEY kFakeKey = reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x4B1D));

// Out of ten draws, one gives NoNul, two Failure, two Liar and the other five Real.
TAnswerMode RandomMode(TRandom& random) {
    switch (random.Below(10)) {
    case 0:
        return TAnswerMode::NoNul;
    case 1:
    case 2:
        return TAnswerMode::Failure;
    case 3:
    case 4:
        return TAnswerMode::Liar;
    default:
        return TAnswerMode::Real;
    }
}

// A size as a careless system might report it: about the buffer's, or anything.
DWORD RandomSize(TRandom& random) {
    // The list holds neighbours such as 259, 260 and 261, so that comparisons that are off by one
    // get hit often.
    static const DWORD kSizes[] = {0, 1, 2, 15, 16, 17, 49, 50, 51, 259, 260, 261, 262, 4096};
    return random.OneIn(3) ? static_cast<DWORD>(random.Below(70000))
                           : kSizes[random.Below(sizeof kSizes / sizeof kSizes[0])];
}

// A name, a path or a value's data: mostly short, now and then far longer
// than any first buffer; sometimes with a NUL inside or at its end.
std::string RandomData(TRandom& random, size_t longest) {
    std::string data = MixedText(random, longest);
    if (random.OneIn(8))
        data += '\0';
    // Below gives an index under the size, so this NUL lands before an existing byte, never at the
    // end; the append above covers the end. The empty check keeps Below from getting 0.
    if (random.OneIn(8) && !data.empty())
        data.insert(random.Below(data.size()), 1, '\0');
    return data;
}

// The second answer: mostly the same, else grown, shrunk or another.
std::string Changed(TRandom& random, const std::string& first, size_t longest) {
    // Three of the eight cases change the answer. Growth makes a buffer sized from the first
    // answer too small for the second one.
    switch (random.Below(8)) {
    case 0:
        return first + MixedText(random, 64);
    case 1:
        // The + 1 lets the whole text be kept and gives Below a nonzero bound even when the first
        // answer is empty.
        return first.substr(0, random.Below(first.size() + 1));
    case 2:
        return RandomData(random, longest);
    default:
        return first;
    }
}

// All fields are drawn whatever the mode: AnswerName reads Error only for Failure, and Size for
// Failure and Liar.
TNameScript RandomName(TRandom& random) {
    TNameScript script;
    script.Mode = RandomMode(random);
    script.First = RandomData(random, random.OneIn(20) ? 40000 : 300);
    script.Later = Changed(random, script.First, 300);
    // The 0 makes a call fail while the last error reads as success.
    static const DWORD kErrors[] = {ERROR_BUFFER_OVERFLOW, ERROR_INSUFFICIENT_BUFFER,
                                    ERROR_ACCESS_DENIED, ERROR_MORE_DATA, 0};
    script.Error = kErrors[random.Below(sizeof kErrors / sizeof kErrors[0])];
    script.Size = RandomSize(random);
    return script;
}

TDirectoryScript RandomDirectory(TRandom& random) {
    TDirectoryScript script;
    script.Mode = RandomMode(random);
    script.First = RandomData(random, random.OneIn(20) ? 40000 : 600);
    script.Later = Changed(random, script.First, 600);
    // Only a Liar answer returns this number; the other modes derive their result from the path or
    // return 0.
    script.Result = RandomSize(random);
    return script;
}

DWORD RandomType(TRandom& random) {
    // REG_SZ stands twice to double its weight, so three of the ten entries are types that
    // ExpectedValue accepts as text.
    static const DWORD kTypes[] = {REG_SZ,    REG_SZ,       REG_EXPAND_SZ, REG_NONE, REG_BINARY,
                                   REG_DWORD, REG_MULTI_SZ, REG_QWORD,     REG_LINK, 0xFFFF0001};
    return kTypes[random.Below(sizeof kTypes / sizeof kTypes[0])];
}

void Describe(TFuzzCase& fuzzCase, const std::string& prefix, TAnswerMode mode) {
    // Indexed by the mode's numeric value, so the order must match the enumerators: Real, NoNul,
    // Failure, Liar.
    static const char* const kModes[] = {"real", "no NUL", "failure", "liar"};
    fuzzCase.AddText("answers", prefix + " " + kModes[static_cast<int>(mode)]);
}

} // namespace

// Builds the answers for one registry value: a size query followed by a data query. NoNul is not
// drawn as a mode here, since the random data itself mostly comes without a closing NUL.
TValueScript RandomValueScript(TRandom& random) {
    TValueScript script;
    const size_t mode = random.Below(10);
    script.Mode = mode < 2   ? TAnswerMode::Failure
                  : mode < 4 ? TAnswerMode::Liar
                             : TAnswerMode::Real;
    static const LONG kStatuses[] = {ERROR_FILE_NOT_FOUND, ERROR_ACCESS_DENIED, ERROR_MORE_DATA,
                                     ERROR_INVALID_HANDLE, ERROR_OUTOFMEMORY};
    script.FailureStatus = kStatuses[random.Below(sizeof kStatuses / sizeof kStatuses[0])];
    // Picks which query a Failure hits: the first one, or those after it. ExpectedValue gives
    // empty text for the former and an error for the latter.
    script.FailsFirst = random.OneIn(2);
    script.FirstType = RandomType(random);
    script.FirstData = random.OneIn(10) ? std::string() : RandomData(random, 3000);
    // The type mostly stays the same between the queries; a redraw may also pick the same type
    // again.
    script.LaterType = random.OneIn(6) ? RandomType(random) : script.FirstType;
    script.LaterData = Changed(random, script.FirstData, 3000);
    script.LiarSize = RandomSize(random);
    return script;
}

TSystemScript RandomSystemScript(TRandom& random) {
    TSystemScript script;
    script.ComputerName = RandomName(random);
    script.UserName = RandomName(random);
    script.SystemDirectory = RandomDirectory(random);
    script.WindowsDirectory = RandomDirectory(random);
    TVersionScript& version = script.Version;
    version.Succeeds = !random.OneIn(10);
    version.Major = static_cast<DWORD>(random.OneIn(4) ? random.Next() : random.Below(11));
    version.Minor = static_cast<DWORD>(random.OneIn(4) ? random.Next() : random.Below(100));
    version.Build = static_cast<DWORD>(random.Next());
    version.Platform = static_cast<DWORD>(random.OneIn(6) ? random.Next() : random.Below(4));
    // One in four service packs is 128 copies of one nonzero byte. That fills szCSDVersion to its
    // last element and leaves no room for a NUL.
    version.ServicePack = random.OneIn(4)
                              ? std::string(128, static_cast<char>(random.Between(1, 255)))
                              : MixedText(random, 128);
    script.Wow64 = random.OneIn(2);
    script.OpenStatus = random.OneIn(10) ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
    script.Owner = RandomValueScript(random);
    script.Organization = RandomValueScript(random);
    return script;
}

// Writes out every field, including those the mode leaves unused, so the case shows the script in
// full.
void DescribeValueScript(TFuzzCase& fuzzCase, const char* label, const TValueScript& script) {
    Describe(fuzzCase, label, script.Mode);
    fuzzCase.AddNumber("failure status", script.FailureStatus);
    fuzzCase.AddNumber("fails at the size query", script.FailsFirst);
    fuzzCase.AddNumber("type at the size query", script.FirstType);
    fuzzCase.AddText("data at the size query", script.FirstData);
    fuzzCase.AddNumber("type at the data query", script.LaterType);
    fuzzCase.AddText("data at the data query", script.LaterData);
    fuzzCase.AddNumber("size a liar reports", script.LiarSize);
}

void DescribeSystemScript(TFuzzCase& fuzzCase, const TSystemScript& script) {
    // The pairs point into the script rather than copying its texts, and are used only during this
    // call.
    const std::pair<const char*, const TNameScript*> names[] = {
        {"GetComputerNameA", &script.ComputerName}, {"GetUserNameA", &script.UserName}};
    for (const auto& name : names) {
        Describe(fuzzCase, name.first, name.second->Mode);
        fuzzCase.AddText("first", name.second->First);
        fuzzCase.AddText("later", name.second->Later);
        fuzzCase.AddNumber("error", name.second->Error);
        fuzzCase.AddNumber("size", name.second->Size);
    }
    const std::pair<const char*, const TDirectoryScript*> directories[] = {
        {"GetSystemDirectoryA", &script.SystemDirectory},
        {"GetWindowsDirectoryA", &script.WindowsDirectory}};
    for (const auto& directory : directories) {
        Describe(fuzzCase, directory.first, directory.second->Mode);
        fuzzCase.AddText("first", directory.second->First);
        fuzzCase.AddText("later", directory.second->Later);
        fuzzCase.AddNumber("result", directory.second->Result);
    }
    const TVersionScript& version = script.Version;
    fuzzCase.AddNumber("GetVersionExA succeeds", version.Succeeds);
    fuzzCase.AddNumber("major", version.Major);
    fuzzCase.AddNumber("minor", version.Minor);
    fuzzCase.AddNumber("build", version.Build);
    fuzzCase.AddNumber("platform", version.Platform);
    fuzzCase.AddText("service pack", version.ServicePack);
    fuzzCase.AddNumber("WoW64", script.Wow64);
    fuzzCase.AddNumber("RegOpenKeyExA status", script.OpenStatus);
    DescribeValueScript(fuzzCase, "RegisteredOwner", script.Owner);
    DescribeValueScript(fuzzCase, "RegisteredOrganization", script.Organization);
}

// Predicts the result of a size query followed by a data query into a buffer of the reported size.
// The checks run in the order such a read meets them, so with several faults the first one decides
// the outcome.
TExpectedValue ExpectedValue(const TValueScript& script, const std::string& name) {
    TExpectedValue expected;
    // The message shows the name only up to its first NUL.
    const std::string shownName = Head(name);
    auto raises = [&](const char* what) {
        expected.Raises = true;
        expected.Message = std::string(what) + " '" + shownName + "'";
        return expected;
    };
    // Comes before the type check: a value with no data gives empty text even if its type is not a
    // text type.
    if ((script.Mode == TAnswerMode::Failure && script.FailsFirst) || script.FirstData.empty())
        return expected; // missing, or no data: empty text
    const size_t buffer = script.FirstData.size();
    // Data that outgrew the buffer makes AnswerValue return ERROR_MORE_DATA. With 20 bytes at the
    // size query and 84 at the data query, the read raises. A Liar reports success in that case,
    // so it is left out here.
    if (script.Mode == TAnswerMode::Failure ||
        (script.Mode != TAnswerMode::Liar && script.LaterData.size() > buffer))
        return raises("Failed to get data for");
    // The data query's type counts; the one from the size query is ignored.
    if (script.LaterType != REG_SZ && script.LaterType != REG_EXPAND_SZ)
        return raises("Invalid data type for");
    // With a buffer of 10, later data of 14 bytes and a LiarSize of 4, the text is cut to 10 and
    // then to 4 bytes. With a LiarSize of 50 it stays at 10, as no more was copied.
    std::string data = script.LaterData.substr(0, buffer);
    if (script.Mode == TAnswerMode::Liar)
        data.resize(std::min<size_t>(data.size(), script.LiarSize));
    expected.Text = Head(data);
    return expected;
}

TScriptedSystem::TScriptedSystem(const TSystemScript& script) : FScript(script) {
    // Each answer captures this object alone, so setting it allocates nothing.
    StandIn.ComputerName = [this](LPSTR buffer, LPDWORD size) {
        return AnswerName(FScript.ComputerName, FComputerNameCalls, ERROR_BUFFER_OVERFLOW, buffer,
                          size, &ComputerNameTexts);
    };
    // GetUserNameA reports a short buffer with another error code than GetComputerNameA, hence the
    // separate overflowError argument.
    StandIn.UserName = [this](LPSTR buffer, LPDWORD size) {
        return AnswerName(FScript.UserName, FUserNameCalls, ERROR_INSUFFICIENT_BUFFER, buffer, size,
                          &UserNameTexts);
    };
    StandIn.SystemDirectory = [this](LPSTR buffer, UINT size) {
        return AnswerDirectory(FScript.SystemDirectory, FSystemDirectoryCalls, buffer, size,
                               &SystemDirectoryTexts);
    };
    StandIn.WindowsDirectory = [this](LPSTR buffer, UINT size) {
        return AnswerDirectory(FScript.WindowsDirectory, FWindowsDirectoryCalls, buffer, size,
                               &WindowsDirectoryTexts);
    };
    StandIn.VersionEx = [this](OSVERSIONINFOA* info) { return AnswerVersion(info); };
    StandIn.Wow64 = [this] { return FScript.Wow64; };
    // The path and access rights are ignored: the script alone decides whether the open succeeds.
    StandIn.OpenKey = [this](HKEY, LPCSTR, DWORD, REGSAM, PHKEY result) {
        return AnswerOpen(result);
    };
    // The call number comes in as an argument, so AnswerValue needs no counter of its own. Number
    // 1 gets the first answer, others the later one.
    StandIn.QueryValue = [this](HKEY key, LPCSTR name, LPDWORD type, LPBYTE data, LPDWORD size,
                                int number) {
        return AnswerValue(key, name, type, data, size, number == 1);
    };
    StandIn.CloseKey = [](HKEY) { return LONG{ERROR_SUCCESS}; };
    // The UTF-16 calls answer from the same script, each byte a code unit,
    // with calls counted apart; registry data is the same bytes.
    StandIn.ComputerNameW = [this](LPWSTR buffer, LPDWORD size) {
        // No text is recorded for the UTF-16 calls; the lists hold only what the byte calls wrote.
        return AnswerName(FScript.ComputerName, FComputerNameCallsW, ERROR_BUFFER_OVERFLOW, buffer,
                          size, nullptr);
    };
    StandIn.UserNameW = [this](LPWSTR buffer, LPDWORD size) {
        return AnswerName(FScript.UserName, FUserNameCallsW, ERROR_INSUFFICIENT_BUFFER, buffer,
                          size, nullptr);
    };
    StandIn.SystemDirectoryW = [this](LPWSTR buffer, UINT size) {
        return AnswerDirectory(FScript.SystemDirectory, FSystemDirectoryCallsW, buffer, size,
                               nullptr);
    };
    StandIn.WindowsDirectoryW = [this](LPWSTR buffer, UINT size) {
        return AnswerDirectory(FScript.WindowsDirectory, FWindowsDirectoryCallsW, buffer, size,
                               nullptr);
    };
    StandIn.VersionExW = [this](OSVERSIONINFOW* info) { return AnswerVersion(info); };
    StandIn.QueryValueW = [this](HKEY key, LPCWSTR name, LPDWORD type, LPBYTE data, LPDWORD size,
                                 int number) {
        // The name is turned into bytes so that both forms of the call share AnswerValue and its
        // name comparison.
        return AnswerValue(key, TextFromWide(name, CP_UTF8), type, data, size, number == 1);
    };
}

namespace {
// Writes `count` bytes of `text` into `buffer`, each as a code unit of the
// buffer's type, and records what the buffer then holds, up to its first NUL.
template <class Char>
void WriteText(const std::string& text, size_t count, Char* buffer,
               std::vector<std::string>* texts) {
    // The count must not exceed the text or the buffer, and no NUL is added. Going through
    // unsigned char keeps byte 0xE9 as code unit 0x00E9; a signed char would be widened to 0xFFE9.
    std::transform(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(count), buffer,
                   [](char byte) { return static_cast<Char>(static_cast<unsigned char>(byte)); });
    if (texts)
        texts->push_back(Head(text.substr(0, count)));
}
} // namespace

// Plays one call for a name. The first call gets script.First and all further ones script.Later,
// so a caller that retries with the size it was told may again find the buffer too small.
template <class Char>
BOOL TScriptedSystem::AnswerName(const TNameScript& script, int& calls, DWORD overflowError,
                                 Char* buffer, LPDWORD size, std::vector<std::string>* texts) {
    const std::string& name = calls++ == 0 ? script.First : script.Later;
    // The size is both input and output, so the room is read before an answer overwrites it.
    const DWORD room = *size;
    auto write = [&](size_t count) { WriteText(name, count, buffer, texts); };
    switch (script.Mode) {
    case TAnswerMode::Real:
        // The room must also hold the NUL. A name of 5 bytes fits a room of 6; with a room of 5
        // the call fails and asks for 6.
        if (room > name.size()) {
            write(name.size());
            buffer[name.size()] = '\0';
            *size = static_cast<DWORD>(name.size());
            return TRUE;
        }
        *size = static_cast<DWORD>(name.size() + 1);
        SetLastError(overflowError);
        return FALSE;
    // Reports success without writing a terminator. A name of 300 bytes in a room of 16 fills all
    // 16 units and reports 16.
    case TAnswerMode::NoNul:
        write(std::min<size_t>(room, name.size()));
        *size = static_cast<DWORD>(std::min<size_t>(room, name.size()));
        return TRUE;
    // The buffer is left untouched, while the size is overwritten with an arbitrary number.
    case TAnswerMode::Failure:
        *size = script.Size;
        SetLastError(script.Error);
        return FALSE;
    // The write stays within the room; only the reported size is false, and it may lie far beyond
    // the buffer.
    case TAnswerMode::Liar:
        write(std::min<size_t>(room, name.size()));
        *size = script.Size;
        return TRUE;
    }
    return FALSE;
}

// Works like AnswerName, but the size comes in by value and the outcome is the return value: the
// length without the NUL if the path fits, else the size needed with it. For a size of 260, a path
// of 259 bytes returns 259 and one of 260 returns 261.
template <class Char>
UINT TScriptedSystem::AnswerDirectory(const TDirectoryScript& script, int& calls, Char* buffer,
                                      UINT size, std::vector<std::string>* texts) {
    const std::string& path = calls++ == 0 ? script.First : script.Later;
    auto write = [&](size_t count) {
        WriteText(path, count, buffer, texts);
        return static_cast<UINT>(count);
    };
    switch (script.Mode) {
    case TAnswerMode::Real:
        if (size > path.size()) {
            write(path.size());
            buffer[path.size()] = '\0';
            return static_cast<UINT>(path.size());
        }
        return static_cast<UINT>(path.size() + 1);
    case TAnswerMode::NoNul:
        return write(std::min<size_t>(size, path.size()));
    // Only the 0 signals the failure; the last error is not set here.
    case TAnswerMode::Failure:
        return 0;
    case TAnswerMode::Liar:
        write(std::min<size_t>(size, path.size()));
        return script.Result;
    }
    return 0;
}

// One template fills both the byte and the UTF-16 record, whose fields have the same names. On
// failure the record stays as the caller left it.
template <class Record> BOOL TScriptedSystem::AnswerVersion(Record* info) const {
    const TVersionScript& version = FScript.Version;
    if (!version.Succeeds)
        return FALSE;
    info->dwMajorVersion = version.Major;
    info->dwMinorVersion = version.Minor;
    info->dwBuildNumber = version.Build;
    info->dwPlatformId = version.Platform;
    // Clearing the whole array first ends any shorter service pack with a NUL, since WriteText
    // adds none.
    std::fill(std::begin(info->szCSDVersion), std::end(info->szCSDVersion), 0);
    WriteText(version.ServicePack,
              std::min(version.ServicePack.size(), std::size(info->szCSDVersion)),
              info->szCSDVersion, nullptr);
    return TRUE;
}

// The result is written only on success, so a failed open leaves the caller's handle variable as
// it was.
LONG TScriptedSystem::AnswerOpen(PHKEY result) const {
    if (FScript.OpenStatus != ERROR_SUCCESS)
        return FScript.OpenStatus;
    *result = kFakeKey;
    return ERROR_SUCCESS;
}

// Answers one registry query for either form of the call. Keeping the size query honest in Liar
// mode matters, because ExpectedValue takes the size of FirstData as the buffer's size.
LONG TScriptedSystem::AnswerValue(HKEY key, const std::string& name, LPDWORD type, LPBYTE data,
                                  LPDWORD size, bool first) const {
    // Only the handle given by AnswerOpen is accepted, so a query with another one shows up as an
    // error.
    if (key != kFakeKey)
        return ERROR_INVALID_HANDLE;
    // Any name other than RegisteredOwner gets the organization's script.
    const TValueScript& script = name == "RegisteredOwner" ? FScript.Owner : FScript.Organization;
    // With FailsFirst set, only the first query fails; without it, the first succeeds and the
    // later ones fail. Type and size are then left unwritten.
    if (script.Mode == TAnswerMode::Failure && script.FailsFirst == first)
        return script.FailureStatus;
    const std::string& bytes = first ? script.FirstData : script.LaterData;
    if (type)
        *type = first ? script.FirstType : script.LaterType;
    // Data without a size is refused because the room would be unknown; with neither, the call
    // only gives the type.
    if (!size)
        return data ? ERROR_INVALID_PARAMETER : ERROR_SUCCESS;
    const DWORD room = *size;
    // Copies no more than fits, then reports success with the false size, even when the data was
    // cut short.
    if (data && script.Mode == TAnswerMode::Liar && !first) {
        std::copy_n(bytes.begin(), std::min<size_t>(room, bytes.size()), data);
        *size = script.LiarSize;
        return ERROR_SUCCESS;
    }
    *size = static_cast<DWORD>(bytes.size());
    if (!data)
        return ERROR_SUCCESS;
    // The size needed is already stored at this point, so a caller can learn it from the failed
    // call and retry.
    if (room < bytes.size()) {
        std::memset(data, 0xA5, room); // the buffer's contents are undefined then
        return ERROR_MORE_DATA;
    }
    std::copy(bytes.begin(), bytes.end(), data);
    return ERROR_SUCCESS;
}
