// The console program's command line and its three output forms.
#include "Format.h"
#include "Options.h"
#include "Targets.h"
#include "TextSource.h"

#include <hostprobe/TextConversions.h>

#include <nlohmann/json.hpp>

#include <windows.h>

#include <algorithm>

using namespace hostprobe;

namespace {

// FindPropertyName's result is checked as an index into this list, so the order counts as well as
// the names.
const std::vector<std::string> kPropertyNames = {"ComputerName", "UserName",  "WinDir",
                                                 "SysDir",       "RegOwner",  "RegCompany",
                                                 "OSVersion",    "OSPlatform"};

// Flips the case of about one ASCII letter in three. Upper and lower case differ in bit 0x20 alone
// ('a' is 0x61, 'A' is 0x41); other characters are left out because the flip would turn them into
// different ones.
std::string AnyCase(TRandom& random, std::string text) {
    for (char& c : text)
        if (random.OneIn(3) && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            c = static_cast<char>(c ^ 0x20);
    return text;
}

// Of six equal draws, two give an option or a near miss of one, one a bare property name, one
// "--get=" with a name, and two arbitrary text. Near misses such as "--GET" and "-json" probe that
// options are matched exactly.
std::string Argument(TRandom& random) {
    static const char* const kOptions[] = {"--json", "--get",     "--get=",  "--help",  "-h",
                                           "/?",     "--version", "--GET",   "-",       "/",
                                           "--",     "",          "--get==", "--json=", "-json"};
    switch (random.Below(6)) {
    case 0:
    case 1:
        return kOptions[random.Below(sizeof kOptions / sizeof kOptions[0])];
    case 2:
        return AnyCase(random, kPropertyNames[random.Below(kPropertyNames.size())]);
    case 3:
        return "--get=" + AnyCase(random, kPropertyNames[random.Below(kPropertyNames.size())]);
    default:
        return MixedText(random, 60);
    }
}

// The options that stand alone, compared with case. "--get" is missing because it takes a name and
// the caller must handle that itself.
bool IsOption(const std::string& argument) {
    return argument == "--json" || argument == "--help" || argument == "-h" || argument == "/?" ||
           argument == "--version";
}

// Folds A to Z alone, whatever the locale, so bytes of non-ASCII characters keep their value.
char LowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// No character a terminal acts on, and well-formed UTF-8.
void CheckShowable(TFuzzCase& fuzzCase, const std::string& text, const char* what) {
    // Empty text passes here whatever IsWellFormedUtf8 says of it.
    if (!IsWellFormedUtf8(text) && !text.empty()) {
        fuzzCase.Fail(std::string(what) + " is not UTF-8");
        return;
    }
    for (const char32_t code : CodePointsOfUtf8(text))
        if (IsControlCode(code)) {
            fuzzCase.Fail(std::string(what) + " holds a control character");
            return;
        }
}

// The error line: one line, ended by CR LF, nothing in it a terminal acts on.
void CheckErrorLine(TFuzzCase& fuzzCase, const std::string& line) {
    // The size is tested first, as size() - 2 would wrap round on a shorter line.
    const bool ended = line.size() >= 2 && line.compare(line.size() - 2, 2, "\r\n") == 0;
    if (!fuzzCase.Check(ended && line.compare(0, 11, "hostprobe: ") == 0,
                        "an error line not starting \"hostprobe: \" or not ended by CR LF"))
        return;
    // The ending is cut off first, because CR and LF are control characters themselves and would
    // fail the check.
    CheckShowable(fuzzCase, line.substr(0, line.size() - 2), "an error line");
}

// The text VisibleText showed, its visible forms read back.
std::string Unshown(const std::string& shown) {
    // Works only on text whose bracketed names all come from VisibleText: a literal "<CR>" would
    // be read as a carriage return too. CheckVisible therefore calls it just for values without
    // "<".
    std::string text;
    for (size_t at = 0; at < shown.size();) {
        const size_t close = shown.find('>', at);
        if (shown[at] == '<' && close != std::string::npos) {
            const std::string name = shown.substr(at + 1, close - at - 1);
            // Stands for "no known name", being beyond the range of Unicode. A name of six
            // characters starting "U+" has its four hexadecimal digits read, so "U+009B" gives
            // 0x9B; with any other unknown name the "<" is copied as it stands and reading goes on
            // at the next byte.
            char32_t code = 0xFFFFFFFF;
            if (name == "CR")
                code = '\r';
            else if (name == "LF")
                code = '\n';
            else if (name == "TAB")
                code = '\t';
            else if (name == "ESC")
                code = 0x1B;
            else if (name.size() == 6 && name.compare(0, 2, "U+") == 0)
                code = static_cast<char32_t>(std::stoul(name.substr(2), nullptr, 16));
            if (code != 0xFFFFFFFF) {
                text += TextFromWide(std::wstring(1, static_cast<wchar_t>(code)), CP_UTF8);
                at = close + 1;
                continue;
            }
        }
        text += shown[at++];
    }
    return text;
}

// UTF-8 as a console shows it: each byte that starts no character as U+FFFD.
std::string Showable(const std::string& text) {
    std::string shown;
    for (const char32_t code : CodePointsOfUtf8(text)) {
        // Wide characters are 16 bits on Windows, so a code from 0x10000 up is built as a
        // surrogate pair. For 0x1F600 the remainder is 0xF600: its upper ten bits give 0xD83D, its
        // lower ten 0xDE00.
        if (code < 0x10000)
            shown += TextFromWide(std::wstring(1, static_cast<wchar_t>(code)), CP_UTF8);
        else
            shown += TextFromWide({static_cast<wchar_t>(0xD800 + ((code - 0x10000) >> 10)),
                                   static_cast<wchar_t>(0xDC00 + ((code - 0x10000) & 0x3FF))},
                                  CP_UTF8);
    }
    return shown;
}

// Whatever the value, its shown form must be displayable; where the reading back is unambiguous,
// nothing but malformed bytes may be lost, which is why the comparison is with Showable(value) and
// not the value itself.
void CheckVisible(TFuzzCase& fuzzCase, const std::string& value) {
    const auto placed = Placed(value);
    const std::string shown = VisibleText(*placed);
    CheckShowable(fuzzCase, shown, "a value as VisibleText shows it");
    if (value.find('<') == std::string::npos)
        fuzzCase.Check(Unshown(shown) == Showable(value),
                       "VisibleText's visible forms do not read back as the value");
}

void CheckList(TFuzzCase& fuzzCase, const std::vector<TFactText>& facts) {
    const std::string list = FormatList(facts);
    // The widest label sets the value column for all lines. Its length leaves out the colon, so
    // with a widest label of 10 characters index 11 must be a space and values start at index 12.
    size_t widest = 0;
    for (const TFactText& fact : facts)
        widest = std::max(widest, FactLabel(fact.Name).size());
    size_t start = 0;
    for (const TFactText& fact : facts) {
        const size_t end = list.find("\r\n", start);
        if (!fuzzCase.Check(end != std::string::npos, "fewer lines in the list than facts"))
            return;
        const std::string line = list.substr(start, end - start);
        start = end + 2;
        CheckShowable(fuzzCase, line, "a line of the list");
        const std::string label = FactLabel(fact.Name) + ":";
        fuzzCase.Check(line.compare(0, label.size(), label) == 0,
                       "a line of the list that does not start with its label");
        // A fact with an empty value is held to its label alone, so the padding after it is left
        // open.
        if (!fact.Value.empty())
            fuzzCase.Check(
                line.size() > widest + 2 && line[widest + 1] == ' ' &&
                    line.compare(widest + 2, std::string::npos, VisibleText(fact.Value)) == 0,
                "a value that does not start in the list's value column");
    }
    // After the last fact, start is just past that line's CR LF; any text still left is a surplus
    // line.
    fuzzCase.Check(start == list.size(), "more lines in the list than facts");
}

void CheckJson(TFuzzCase& fuzzCase, const std::vector<TFactText>& facts) {
    const std::string json = FormatJson(facts);
    // The ordered type keeps the members as written, which lets the loop below pair them with the
    // facts by position. A plain json object would sort them by key.
    nlohmann::ordered_json parsed;
    try {
        parsed = nlohmann::ordered_json::parse(json);
    } catch (const nlohmann::json::exception& error) {
        fuzzCase.Fail(std::string("the JSON does not parse: ") + error.what());
        return;
    }
    // Also guards the loop: facts[i++] stays in range only while there are no more members than
    // facts.
    if (!fuzzCase.Check(parsed.is_object() && parsed.size() == facts.size(),
                        "the JSON is not one object with a member per fact"))
        return;
    size_t i = 0;
    for (const auto& member : parsed.items()) {
        const TFactText& fact = facts[i++];
        fuzzCase.Check(member.key() == fact.Name && member.value().is_string() &&
                           member.value().get<std::string>() == fact.Value,
                       "a JSON member that does not give back its fact");
    }
}

} // namespace

// Gives the parser up to four random arguments and compares its verdict with a second, simpler
// reading of the same command line, then does the same for the property name lookup. The two
// readings share no code, so a change to the accepted options has to be made here as well.
void FuzzConsoleOptions(TRandom& random, TFuzzCase& fuzzCase) {
    std::vector<std::string> arguments(random.Below(5));
    for (std::string& argument : arguments)
        argument = Argument(random);
    const std::string name = random.OneIn(2) ? Argument(random) : MixedText(random, 20);
    fuzzCase.AddTexts("arguments", arguments);
    fuzzCase.AddText("property name", name);

    const auto placed = std::make_unique<std::vector<std::string>>(arguments);
    TParsedCommandLine parsed;
    NotRaising(fuzzCase, "ParseCommandLine", [&] { parsed = ParseCommandLine(*placed); });

    // What the command line asks for, read here on its own terms.
    size_t options = 0;
    bool wrong = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (IsOption(argument)) {
            ++options;
        } else if (argument == "--get") {
            ++options;
            // The argument after "--get" is taken as its name whatever it looks like: "--get"
            // "--json" is one option with the name "--json", not two options. A missing or empty
            // name is wrong.
            if (++i >= arguments.size() || arguments[i].empty())
                wrong = true;
        } else if (argument.compare(0, 6, "--get=") == 0) {
            ++options;
            // Six characters are the bare "--get=" with no name. "--get==" is right, with "=" as
            // the name.
            wrong = wrong || argument.size() == 6;
        } else {
            wrong = true;
        }
        if (wrong)
            break;
    }
    // Options exclude one another, so "--json" "--help" is wrong though each is known. None at all
    // is right and means the list.
    wrong = wrong || options > 1;
    // Holds when exactly one of the two is true: an empty error for a right command line, a filled
    // one for a wrong one.
    fuzzCase.Check(parsed.Error.empty() != wrong,
                   wrong ? "a wrong command line taken" : "a right command line refused");
    if (!parsed.Error.empty())
        CheckErrorLine(fuzzCase, ErrorLine(parsed.Error));
    else if (parsed.Command.Kind == TOutputKind::Value)
        fuzzCase.Check(!parsed.Command.PropertyName.empty(), "--get without a name taken");
    else if (arguments.empty())
        fuzzCase.Check(parsed.Command.Kind == TOutputKind::List, "no option that is not the list");

    const auto placedName = Placed(name);
    const int found = FindPropertyName(kPropertyNames, *placedName);
    int expected = -1;
    // The first match wins and -1 means none. The sizes are compared before std::equal, which is
    // given no end for the second range and would otherwise read past a shorter name.
    for (size_t i = 0; i < kPropertyNames.size() && expected < 0; ++i)
        if (kPropertyNames[i].size() == name.size() &&
            std::equal(name.begin(), name.end(), kPropertyNames[i].begin(),
                       [](char a, char b) { return LowerAscii(a) == LowerAscii(b); }))
            expected = static_cast<int>(i);
    fuzzCase.Check(found == expected, "a property name found otherwise than by its ASCII letters");
    // The message is built from the raw name, which may hold control characters or malformed
    // bytes, so it has to pass as an error line too.
    if (found < 0)
        CheckErrorLine(fuzzCase, ErrorLine(UnknownPropertyMessage(*placedName, kPropertyNames)));
}

void FuzzConsoleFormat(TRandom& random, TFuzzCase& fuzzCase) {
    std::vector<TFactText> facts;
    std::vector<std::string> values;
    // Drawn once for the whole case, because the JSON check needs every value in it to be
    // well-formed.
    const bool wellFormed = random.OneIn(2);
    bool added = false;
    for (const std::string& name : kPropertyNames) {
        // Properties are left out at random, so the output forms also meet short lists and,
        // rarely, an empty one.
        if (random.OneIn(10))
            continue;
        std::string value = random.OneIn(4) ? std::string() : MixedText(random, 300);
        if (wellFormed) // as the program gives them: through UTF-16
            value = TextFromWide(WideFromText(value, CP_UTF8), CP_UTF8);
        // Now and then a property without a label of its own.
        const bool unlabelled = !added && random.OneIn(20);
        // At most one fact per case gets the unknown name. A second would repeat the JSON key and
        // break CheckJson's count of one member per fact.
        added = added || unlabelled;
        facts.push_back({unlabelled ? "SomethingNew" : name, value});
        values.push_back(value);
    }
    fuzzCase.AddTexts("values", values);
    NotRaising(fuzzCase, "the output forms", [&] {
        for (const TFactText& fact : facts) {
            CheckVisible(fuzzCase, fact.Value);
            const auto placed = Placed(fact.Value);
            fuzzCase.Check(FormatValue(*placed) == fact.Value + "\r\n",
                           "a value not alone on its line");
            // Any value may serve as an error text, line breaks included, and must still come out
            // as a single showable line.
            CheckErrorLine(fuzzCase, ErrorLine(*placed));
        }
        CheckList(fuzzCase, facts);
        // CheckJson expects each value back byte for byte, which JSON's Unicode strings can
        // promise only for well-formed UTF-8.
        if (wellFormed)
            CheckJson(fuzzCase, facts);
        const std::string usage = UsageText(kPropertyNames);
        // Taken line by line, since the CR LF between the lines would itself count as control
        // characters.
        for (size_t start = 0, end; (end = usage.find("\r\n", start)) != std::string::npos;
             start = end + 2)
            CheckShowable(fuzzCase, usage.substr(start, end - start), "the usage");
    });
}
