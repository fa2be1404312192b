// What the system answers, through the seam: the registry accessor, the
// component, and the console program from its arguments to its output.
#include "Format.h"
#include "Options.h"
#include "Program.h"
#include "SystemScript.h"
#include "Targets.h"
#include "TextSource.h"

#include <hostprobe/Exceptions.h>
#include <hostprobe/Hostprobe.h>
#include <hostprobe/Registry.h>
#include <hostprobe/TextConversions.h>
#include <hostprobe/facts/FactReader.h>

#include <nlohmann/json.hpp>

#include <windows.h>

#include <algorithm>

using namespace hostprobe;

namespace {

// Platforms other than these two give an empty path, and so does a failed version call, for which
// FuzzComponent passes 0. The component is then expected to open the empty path, not to skip
// opening.
const char* ExpectedRegistrationKey(DWORD platform) {
    switch (platform) {
    case VER_PLATFORM_WIN32_WINDOWS:
        return "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
    case VER_PLATFORM_WIN32_NT:
        return "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    default:
        return "";
    }
}

// What constructing the component on this script must give: its eight facts
// (in property order), or the message of the registry error it must raise.
// For a name or a directory only the honest answers say exactly what the fact
// is; for the others the fact must be one of the texts the system wrote.
struct TExpectedFacts {
    // Message has a meaning only when this is true.
    bool Raises = false;
    std::string Message;
    // Both stay empty when the version call fails.
    std::string OSVersion, OSPlatform;
    // Both keep their default when the registration key can't be opened. Each carries its own
    // error and text, because the console program reports the two separately while the component
    // stops at the first error.
    TExpectedValue Owner, Company;
};

TExpectedFacts ExpectedFacts(const TSystemScript& script) {
    TExpectedFacts expected;
    const TVersionScript& version = script.Version;
    if (version.Succeeds) {
        // The numbers pass through int, so a major version of 0xFFFFFFFF prints as -1. Only the
        // low 16 bits of the build count: 4, 0 and 0x04000457 give "4.0 (1111." before the service
        // pack. That text is limited to 128 bytes, the size of its field in the Windows version
        // record.
        expected.OSVersion = std::to_string(static_cast<int>(version.Major)) + "." +
                             std::to_string(static_cast<int>(version.Minor)) + " (" +
                             std::to_string(static_cast<int>(version.Build & 0xFFFF)) + "." +
                             Head(version.ServicePack.substr(0, 128)) + ")";
        expected.OSPlatform = version.Platform == 0   ? "Windows 3.1"
                              : version.Platform == 1 ? "Windows 95"
                              : version.Platform == 2 ? "Windows NT"
                                                      : "";
    }
    // A key that can't be opened is no error: the component must still be constructed, with both
    // registration facts empty.
    if (script.OpenStatus != ERROR_SUCCESS)
        return expected;
    expected.Owner = ExpectedValue(script.Owner, "RegisteredOwner");
    expected.Company = ExpectedValue(script.Organization, "RegisteredOrganization");
    // The owner comes first, so when both values are unreadable the component must raise the
    // owner's message. The company's is then never seen from it.
    for (const TExpectedValue* value : {&expected.Owner, &expected.Company})
        if (value->Raises) {
            expected.Raises = true;
            expected.Message = value->Message;
            break;
        }
    return expected;
}

// Compares one name or directory as strictly as the script permits. An exact match is asked for
// only when the answer mode is Real and the first and later answers agree. Otherwise the fact may
// be empty or must equal one of the texts in written, whole, so a mixture of two answers fails.
void CheckName(TFuzzCase& fuzzCase, const std::string& fact, const std::string& first,
               const std::string& later, bool real, const std::vector<std::string>& written,
               const char* what) {
    if (real && first == later) {
        if (fact != Head(first))
            fuzzCase.Fail(std::string(what) + " is not the name the system gave");
    } else if (!fact.empty() && std::find(written.begin(), written.end(), fact) == written.end()) {
        fuzzCase.Fail(std::string(what) + " holds bytes the system did not give");
    }
}

void CheckFacts(TFuzzCase& fuzzCase, const THostprobe& probe, const TSystemScript& script,
                const TScriptedSystem& fake, const TExpectedFacts& expected) {
    const auto real = [](TAnswerMode mode) { return mode == TAnswerMode::Real; };
    CheckName(fuzzCase, probe.ComputerName(), script.ComputerName.First, script.ComputerName.Later,
              real(script.ComputerName.Mode), fake.ComputerNameTexts, "ComputerName");
    CheckName(fuzzCase, probe.UserName(), script.UserName.First, script.UserName.Later,
              real(script.UserName.Mode), fake.UserNameTexts, "UserName");
    CheckName(fuzzCase, probe.SysDir(), script.SystemDirectory.First, script.SystemDirectory.Later,
              real(script.SystemDirectory.Mode), fake.SystemDirectoryTexts, "SysDir");
    CheckName(fuzzCase, probe.WinDir(), script.WindowsDirectory.First,
              script.WindowsDirectory.Later, real(script.WindowsDirectory.Mode),
              fake.WindowsDirectoryTexts, "WinDir");
    fuzzCase.Check(probe.OSVersion() == expected.OSVersion,
                   "OSVersion is not the version record's numbers and service pack");
    fuzzCase.Check(probe.OSPlatform() == expected.OSPlatform,
                   "OSPlatform is not the platform's name");
    fuzzCase.Check(probe.RegOwner() == expected.Owner.Text, "RegOwner is not the value's text");
    fuzzCase.Check(probe.RegCompany() == expected.Company.Text,
                   "RegCompany is not the value's text");
}

// A temporary file standing in for standard output or standard error.
class TCapture {
public:
    explicit TCapture(const char* which) {
        // Starts empty, so that if the directory can't be found the file name stands alone and the
        // file goes to the current directory.
        char directory[MAX_PATH + 1] = "";
        GetTempPathA(MAX_PATH, directory);
        // The process id keeps fuzzers running side by side apart, and which keeps the two files
        // of one process apart.
        const std::string path = std::string(directory) + "hostprobe_fuzz_" +
                                 std::to_string(GetCurrentProcessId()) + "_" + which + ".txt";
        // The file is opened with no sharing and is deleted when its handle closes, so it goes
        // away with the process even if the destructor never runs.
        FFile = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    }
    ~TCapture() { CloseHandle(FFile); }
    // The object owns its handle; a copy would close it a second time.
    TCapture(const TCapture&) = delete;
    TCapture& operator=(const TCapture&) = delete;

    HANDLE Handle() const { return FFile; }
    // Both steps are needed to use the file again: the pointer goes back to the start, and the
    // file is cut off there. Without the cut, the tail of a longer earlier output would follow a
    // shorter new one.
    void Clear() {
        SetFilePointer(FFile, 0, nullptr, FILE_BEGIN);
        SetEndOfFile(FFile);
    }
    std::string Text() const {
        std::string text(GetFileSize(FFile, nullptr), '\0');
        // The program's writing left the pointer at the end, from where nothing could be read.
        // Reading moves it there again, which is why Clear must come before the next run.
        SetFilePointer(FFile, 0, nullptr, FILE_BEGIN);
        DWORD read = 0;
        if (!text.empty())
            ReadFile(FFile, text.data(), static_cast<DWORD>(text.size()), &read, nullptr);
        // Only the bytes really read are kept, so a failed read gives an empty text instead of a
        // run of zeros.
        text.resize(read);
        return text;
    }

private:
    HANDLE FFile;
};

// Runs the console program with `arguments`, its standard output and error in files.
int RunConsole(const std::vector<std::string>& arguments, std::string& output,
               std::string& errors) {
    // Both files are made on the first run and used again for all later ones, so a run costs no
    // new files; clearing them first is what separates the runs.
    static TCapture outputFile("output"), errorFile("errors");
    outputFile.Clear();
    errorFile.Clear();
    // Saved before the swap so that the fuzzer gets its own standard output and error back after
    // the run.
    const HANDLE oldOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE oldErrors = GetStdHandle(STD_ERROR_HANDLE);
    SetStdHandle(STD_OUTPUT_HANDLE, outputFile.Handle());
    SetStdHandle(STD_ERROR_HANDLE, errorFile.Handle());
    int exitCode = 0;
    {
        // The streams are made from the names of the standard handles, so the files must be in
        // place by now. The block ends their lives before the handles are put back and the files
        // are read.
        TStandardStream outputStream(STD_OUTPUT_HANDLE), errorStream(STD_ERROR_HANDLE);
        exitCode = RunHostprobe(arguments, outputStream, errorStream);
    }
    SetStdHandle(STD_OUTPUT_HANDLE, oldOutput);
    SetStdHandle(STD_ERROR_HANDLE, oldErrors);
    output = outputFile.Text();
    errors = errorFile.Text();
    return exitCode;
}

// A third of the draws ask for one fact, a sixth each for the list and for JSON, and the remaining
// third mix up to three arguments of any kind, for the parser's errors.
std::vector<std::string> ProgramArguments(TRandom& random) {
    static const char* const kArguments[] = {
        "--json",       "--get",          "--help",           "--version",        "-h",
        "/?",           "--get=",         "ComputerName",     "regowner",         "OSVERSION",
        "--get=WinDir", "--get=userName", "--get=RegCompany", "--get=OSPlatform", "SysDir"};
    std::vector<std::string> arguments;
    switch (random.Below(6)) {
    case 0:
        break; // the list
    case 1:
        arguments = {"--json"};
        break;
    case 2:
    case 3:
        // Entries 7 to 14: four plain fact names, some in odd case, and four of the form
        // --get=Name, which here stand as the value after --get.
        arguments = {"--get", kArguments[7 + random.Below(8)]};
        break;
    default: {
        // None is possible here too, which asks for the list as case 0 does.
        const size_t count = random.Below(4);
        for (size_t i = 0; i < count; ++i) {
            if (random.OneIn(4)) // as the program's entry takes its UTF-16 arguments
                arguments.push_back(TextFromWide(AnyWide(random, 30), CP_UTF8));
            else
                arguments.push_back(random.OneIn(3) ? MixedText(random, 30)
                                                    : kArguments[random.Below(15)]);
        }
    }
    }
    return arguments;
}

bool EndsWithLineEnd(const std::string& text) {
    // The size is tested first, since size() - 2 would wrap round for a shorter text. A lone "\n"
    // doesn't count.
    return text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0;
}

} // namespace

// Drives the registry accessor directly, with any path, value name and view. Of the script only
// the parts it needs are filled in: the bitness, the open status and two values. The second value
// answers for each name other than RegisteredOwner.
void FuzzRegistry(TRandom& random, TFuzzCase& fuzzCase) {
    TSystemScript script;
    script.Wow64 = random.OneIn(2);
    script.OpenStatus = random.OneIn(10) ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
    script.Owner = RandomValueScript(random);
    script.Organization = RandomValueScript(random);
    // Half the paths are the usual one with a leading backslash, the rest mixed text.
    const std::string path = random.OneIn(2) ? "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"
                                             : MixedText(random, 100);
    const std::string name = random.OneIn(2) ? "RegisteredOwner" : MixedText(random, 40);
    const TRegistryView views[] = {TRegistryView::Process, TRegistryView::View32,
                                   TRegistryView::View64};
    const TRegistryView view = views[random.Below(3)];
    fuzzCase.AddText("key", path);
    fuzzCase.AddText("value name", name);
    fuzzCase.AddNumber("WoW64", script.Wow64);
    fuzzCase.AddNumber("view (process, 32, 64)", static_cast<int>(view));
    fuzzCase.AddNumber("RegOpenKeyExA status", script.OpenStatus);
    DescribeValueScript(fuzzCase, "RegisteredOwner", script.Owner);
    DescribeValueScript(fuzzCase, "any other name", script.Organization);

    TScriptedSystem fake(script);
    const auto placedPath = Placed(path);
    const auto placedName = Placed(name);
    {
        TRegistry registry(view);
        registry.SetRootKey(HKEY_LOCAL_MACHINE);
        bool opened = false;
        NotRaising(fuzzCase, "OpenKeyReadOnly",
                   [&] { opened = registry.OpenKeyReadOnly(*placedPath); });
        // One leading backslash is dropped and no more: "\SOFTWARE" is asked for as "SOFTWARE",
        // while of two backslashes the second stays. The emptiness test guards path[0].
        const std::string asked = Head(path.substr(!path.empty() && path[0] == '\\' ? 1 : 0));
        const std::vector<std::string> keys = fake.StandIn.OpenedKeys();
        // Exactly one call is wanted even when the system refuses the key, so a silent second
        // attempt, by another path or view, fails here.
        fuzzCase.Check(keys.size() == 1 && keys[0] == asked,
                       "a key opened by another path than the one given");
        // A view flag only where it names another view than the process's own.
        const REGSAM viewFlag = view == TRegistryView::View64 && script.Wow64 ? KEY_WOW64_64KEY
                                : view == TRegistryView::View32 && sizeof(void*) == 8
                                    ? KEY_WOW64_32KEY
                                    : 0;
        // The access must be equal, not merely include reading: a request for more rights would
        // fail for ordinary users on a machine key.
        fuzzCase.Check(fake.StandIn.OpenAccess.size() == 1 &&
                           fake.StandIn.OpenAccess[0] == (KEY_READ | viewFlag),
                       "a key opened with other access than reading in the view asked for");
        fuzzCase.Check(opened == (script.OpenStatus == ERROR_SUCCESS),
                       "opened otherwise than the system said");
        std::string value;
        const TRaised raised = Raising(fuzzCase, [&] { value = registry.ReadString(*placedName); });
        // Without an open key the read must still not raise, and must give the default
        // expectation's text. Otherwise the name picks the value whose answers count.
        const TExpectedValue expected =
            !opened
                ? TExpectedValue()
                : ExpectedValue(
                      Head(name) == "RegisteredOwner" ? script.Owner : script.Organization, name);
        // An error must match in class and in message; a read without one must match in its text.
        if (expected.Raises)
            fuzzCase.Check(raised.ClassName == "ERegistryException" &&
                               raised.Message == expected.Message,
                           "a value read without the registry error its answers call for");
        else
            fuzzCase.Check(!raised.Any && value == expected.Text,
                           "a value read otherwise than its answers say");
    }
    fuzzCase.Check(fake.StandIn.OpenKeys == 0, "a key left open");
}

// Constructs the component on a scripted system and compares it with what ExpectedFacts works out
// from the script alone. The key and handle checks come before the error branch because they hold
// for both outcomes.
void FuzzComponent(TRandom& random, TFuzzCase& fuzzCase) {
    const TSystemScript script = RandomSystemScript(random);
    DescribeSystemScript(fuzzCase, script);
    TScriptedSystem fake(script);
    const TExpectedFacts expected = ExpectedFacts(script);
    std::unique_ptr<THostprobe> probe;
    const TRaised raised =
        Raising(fuzzCase, [&] { probe = std::make_unique<THostprobe>(nullptr); });
    const std::string key =
        ExpectedRegistrationKey(script.Version.Succeeds ? script.Version.Platform : 0);
    const std::vector<std::string> keys = fake.StandIn.OpenedKeys();
    fuzzCase.Check(keys.size() == 1 && keys[0] == key,
                   "the registration read from another key than the platform's");
    // Checked while the component still exists: it must have closed the key during construction,
    // and also when construction raised.
    fuzzCase.Check(fake.StandIn.OpenKeys == 0, "a key left open");
    // After the expected error there is no component whose facts could be checked.
    if (expected.Raises) {
        fuzzCase.Check(raised.ClassName == "ERegistryException" &&
                           raised.Message == expected.Message,
                       "constructed without the registry error its answers call for");
        return;
    }
    // The facts are read through the pointer next, so a failed check has to end the case here.
    if (!fuzzCase.Check(!raised.Any && probe, "the component not constructed"))
        return;
    CheckFacts(fuzzCase, *probe, script, fake, expected);
}

// Goes over the same script three times, each time with a new TScriptedSystem so that every pass
// starts from the same answers: ANSI reads checked against the script, UTF-16 reads kept as the
// model, and the program itself, whose output must agree with that model.
void FuzzConsoleProgram(TRandom& random, TFuzzCase& fuzzCase) {
    const TSystemScript script = RandomSystemScript(random);
    const std::vector<std::string> arguments = ProgramArguments(random);
    fuzzCase.AddTexts("arguments", arguments);
    DescribeSystemScript(fuzzCase, script);

    // The facts read one by one with the ANSI calls on the same answers, each
    // checked against what the answers say, as the component's are: an
    // unreadable registration value costs its own fact, named with its reason.
    std::vector<std::string> names;
    // The names follow the order of kFacts, and the checks below rely on it by number: 0 to 3 are
    // ComputerName, UserName, WinDir and SysDir, 4 and 5 the registration, 6 and 7 the version and
    // platform. A change of order there must be followed here.
    for (const TFactDescription& fact : kFacts)
        names.push_back(fact.Name);
    std::vector<Text> values(names.size());
    std::vector<std::string> failures(names.size());
    {
        TScriptedSystem fake(script);
        const TRaised raised = Raising(fuzzCase, [&] {
            for (size_t i = 0; i < names.size(); ++i) {
                const TFact fact = kFacts[i].Fact;
                const TReadStatus status = ReadFact(fact, values[i]);
                // An entry left empty means that the fact was read. The text joins name and reason
                // in the form the program's error lines are built from.
                if (status != TReadStatus::Read)
                    failures[i] =
                        names[i] + ": " + RegistryReadMessage(status, Describe(fact).RegistryValue);
            }
        });
        if (!fuzzCase.Check(!raised.Any, "a fact read one by one raised an error"))
            return;
        const auto real = [](TAnswerMode mode) { return mode == TAnswerMode::Real; };
        CheckName(fuzzCase, values[0], script.ComputerName.First, script.ComputerName.Later,
                  real(script.ComputerName.Mode), fake.ComputerNameTexts, "ComputerName");
        CheckName(fuzzCase, values[1], script.UserName.First, script.UserName.Later,
                  real(script.UserName.Mode), fake.UserNameTexts, "UserName");
        CheckName(fuzzCase, values[2], script.WindowsDirectory.First, script.WindowsDirectory.Later,
                  real(script.WindowsDirectory.Mode), fake.WindowsDirectoryTexts, "WinDir");
        CheckName(fuzzCase, values[3], script.SystemDirectory.First, script.SystemDirectory.Later,
                  real(script.SystemDirectory.Mode), fake.SystemDirectoryTexts, "SysDir");
    }
    const TExpectedFacts expected = ExpectedFacts(script);
    fuzzCase.Check(values[6] == expected.OSVersion && values[7] == expected.OSPlatform,
                   "OSVersion or OSPlatform read alone otherwise than the version record says");
    const std::pair<size_t, const TExpectedValue*> registration[] = {{4, &expected.Owner},
                                                                     {5, &expected.Company}};
    // A value that raises is expected to fail under its own name, and the other one must still be
    // read, unlike in the component, where the first error ends everything.
    for (const auto& [index, value] : registration)
        fuzzCase.Check(value->Raises ? failures[index] == names[index] + ": " + value->Message
                                     : failures[index].empty() && values[index] == value->Text,
                       "a registration fact read alone otherwise than its answers say");
    // The program reads them with the UTF-16 calls, on the same answers, and
    // writes UTF-8: what it must print, and the facts it must name as failed.
    std::vector<std::string> facts(names.size());
    std::vector<std::string> programFailures(names.size());
    {
        TScriptedSystem fake(script);
        const TRaised raised = Raising(fuzzCase, [&] {
            for (size_t i = 0; i < names.size(); ++i) {
                const TFact fact = kFacts[i].Fact;
                std::wstring value;
                const TReadStatus status = ReadFact(fact, value);
                // Converted to UTF-8 because that is what the program writes, so its output can be
                // compared byte for byte.
                facts[i] = TextFromWide(value, CP_UTF8);
                if (status != TReadStatus::Read)
                    programFailures[i] =
                        names[i] + ": " + RegistryReadMessage(status, Describe(fact).RegistryValue);
            }
        });
        if (!fuzzCase.Check(!raised.Any, "a fact read as UTF-16 raised an error"))
            return;
    }

    std::string output, errors;
    int exitCode = 0;
    {
        TScriptedSystem fake(script);
        NotRaising(fuzzCase, "the console program",
                   [&] { exitCode = RunConsole(arguments, output, errors); });
    }

    // The arguments are parsed again here to learn what the run was asked for, without drawing
    // conclusions from its output.
    const TParsedCommandLine parsed = ParseCommandLine(arguments);
    // A negative index means a name that matches no fact. For the other kinds 0 only fills the
    // place, so that the test for a usage error passes.
    const int index = parsed.Command.Kind == TOutputKind::Value
                          ? FindPropertyName(names, parsed.Command.PropertyName)
                          : 0;
    const bool usageError = !parsed.Error.empty() || index < 0;
    // Help and version read no facts, so they must succeed with no error lines even on a script
    // whose registry can't be read.
    const bool gathers = !usageError && (parsed.Command.Kind == TOutputKind::List ||
                                         parsed.Command.Kind == TOutputKind::Json ||
                                         parsed.Command.Kind == TOutputKind::Value);
    const size_t firstLineEnd = errors.find("\r\n");
    // Without a line end find gives npos, and the whole text is taken as the first line.
    const std::string firstLine = errors.substr(0, std::min(errors.size(), firstLineEnd));
    if (usageError) {
        // Nothing may stand on standard output, and standard error must consist of the message, an
        // empty line and the usage, with nothing after it.
        fuzzCase.Check(exitCode == 2 && output.empty() &&
                           firstLine.compare(0, 11, "hostprobe: ") == 0 &&
                           errors.compare(firstLine.size(), std::string::npos,
                                          "\r\n\r\n" + UsageText(names)) == 0,
                       "a wrong command line without exit code 2, its error and the usage");
        // The message may repeat an argument, so control characters given on the command line
        // could reach the terminal through it. Only a well-formed line is decoded for the search.
        if (IsWellFormedUtf8(firstLine))
            for (const char32_t code : CodePointsOfUtf8(firstLine))
                if (IsControlCode(code)) {
                    fuzzCase.Fail("a usage error that echoes a control character");
                    break;
                }
        return;
    }
    // What the run must give: the facts asked for that could be read, and
    // an error line for each that could not.
    std::vector<size_t> asked;
    if (parsed.Command.Kind == TOutputKind::Value)
        asked.push_back(static_cast<size_t>(index));
    else if (gathers)
        for (size_t i = 0; i < names.size(); ++i)
            asked.push_back(i);
    // Holds the indices of the readable facts in printing order. If RegOwner, index 4, can't be
    // read in a list, read becomes 0, 1, 2, 3, 5, 6, 7, one error line is expected, the exit code
    // is 1, and the other seven facts must still be printed.
    std::vector<size_t> read;
    std::string expectedErrors;
    for (const size_t i : asked) {
        if (programFailures[i].empty())
            read.push_back(i);
        else
            expectedErrors += ErrorLine(programFailures[i]);
    }
    if (!fuzzCase.Check(exitCode == (expectedErrors.empty() ? 0 : 1) && errors == expectedErrors,
                        "an exit code or errors other than those of the facts that cannot be "
                        "read"))
        return;
    switch (parsed.Command.Kind) {
    case TOutputKind::Value:
        // A fact that couldn't be read leaves the output empty, without even a line end. One that
        // was read appears unaltered, control characters included, unlike in the list.
        fuzzCase.Check(output == (read.empty() ? std::string()
                                               : facts.at(static_cast<size_t>(index)) + "\r\n"),
                       "--get into a file that does not give the value exactly, or alone");
        break;
    case TOutputKind::Json: {
        // The ordered type keeps the members as they were written, so the loop below also checks
        // their order; the default json type would sort them by name.
        nlohmann::ordered_json parsedJson;
        try {
            parsedJson = nlohmann::ordered_json::parse(output);
        } catch (const nlohmann::json::exception& error) {
            fuzzCase.Fail(std::string("--json that does not parse: ") + error.what());
            return;
        }
        size_t i = 0;
        bool same = parsedJson.is_object() && parsedJson.size() == read.size();
        for (const auto& member : parsedJson.items()) {
            // The tests run in this order for a reason: i is checked before it indexes read, and
            // the member's type before its text is taken, since get would throw on another type.
            same = same && i < read.size() && member.key() == names[read[i]] &&
                   member.value().is_string() &&
                   member.value().get<std::string>() == facts[read[i]];
            ++i;
        }
        fuzzCase.Check(same, "--json that does not give back the facts that could be read");
        break;
    }
    case TOutputKind::List: {
        size_t lines = 0;
        // Only lines closed by "\r\n" are walked; a rest without one is caught by the
        // EndsWithLineEnd check after the loop.
        for (size_t start = 0, end; (end = output.find("\r\n", start)) != std::string::npos;
             start = end + 2, ++lines) {
            const std::string line = output.substr(start, end - start);
            // Surplus lines are compared with the last label instead of indexing past the end:
            // with seven facts read, the eighth line is held against read[6]. The count after the
            // loop then reports them.
            const std::string label =
                FactLabel(names.at(read.at(std::min(lines, read.size() - 1)))) + ":";
            fuzzCase.Check(line.compare(0, label.size(), label) == 0,
                           "a line of the list without its label");
            // The facts may hold control characters, as the scripted answers can, but the list has
            // to show each fact on one line, so none may come through.
            for (const char32_t code : CodePointsOfUtf8(line))
                if (IsControlCode(code)) {
                    fuzzCase.Fail("a line of the list holding a control character");
                    break;
                }
        }
        fuzzCase.Check(lines == read.size() && EndsWithLineEnd(output),
                       "a list of another number of lines than facts that could be read");
        break;
    }
    case TOutputKind::Help:
        fuzzCase.Check(output == UsageText(names), "--help that is not the usage");
        break;
    case TOutputKind::Version:
        // The only "\n" must be the last character, which makes the output a single line; the
        // check for the line end before it rules out an empty output.
        fuzzCase.Check(output.compare(0, 10, "hostprobe ") == 0 && EndsWithLineEnd(output) &&
                           output.find('\n') == output.size() - 1,
                       "--version that is not one line");
        break;
    }
}
