/*
 * Reads the command line in one pass, from left to right, and stops at the first mistake. Each
 * recognised option goes through the take lambda, which lets one through and refuses a second. A
 * caller must look at Error before Command, because Command may be partly filled when Error is
 * set.
 */
#include "Options.h"

#include <algorithm>

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) {
    // A text shorter than the prefix is safe here: compare uses what there is and finds it
    // unequal.
    return text.compare(0, prefix.size(), prefix) == 0;
}

char LowerAscii(char c) {
    // Bytes outside A to Z, those of UTF-8 characters included, stay as they are, whatever the
    // locale.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
    // The sizes must be compared first: std::equal walks b by the length of a.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return LowerAscii(x) == LowerAscii(y);
           });
}

bool LooksLikeOption(const std::string& argument) {
    return StartsWith(argument, "-") || StartsWith(argument, "/");
}

} // namespace

TParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    TParsedCommandLine parsed;
    std::string given; // the option taken so far, as it was written
    auto take = [&](TOutputKind kind, const std::string& spelling) {
        // Repeating an option is refused too, so "--json --json" is an error.
        if (!given.empty()) {
            parsed.Error = "'" + given + "' and '" + spelling + "' cannot be combined";
            return false;
        }
        given = spelling;
        parsed.Command.Kind = kind;
        return true;
    };

    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        bool taken = false;
        if (argument == "--json") {
            taken = take(TOutputKind::Json, argument);
        } else if (argument == "--help" || argument == "-h" || argument == "/?") {
            taken = take(TOutputKind::Help, argument);
        } else if (argument == "--version") {
            taken = take(TOutputKind::Version, argument);
        } else if (argument == "--get" || StartsWith(argument, "--get=")) {
            std::string name;
            if (argument == "--get") {
                // The next argument is taken as the name whatever it looks like: "--get --json"
                // asks for a property called "--json".
                if (i + 1 < arguments.size())
                    name = arguments[++i];
            } else {
                // 6 is the length of "--get=".
                name = argument.substr(6);
            }
            if (name.empty()) {
                parsed.Error = "'--get' needs the name of a property";
                return parsed;
            }
            taken = take(TOutputKind::Value, "--get");
            parsed.Command.PropertyName = name;
        } else if (LooksLikeOption(argument)) {
            parsed.Error = "unknown option '" + argument + "'";
            return parsed;
        } else {
            parsed.Error = "unexpected argument '" + argument + "'";
            return parsed;
        }
        if (!taken)
            return parsed;
    }
    // With no arguments the command keeps its default kind, List.
    return parsed;
}

int FindPropertyName(const std::vector<std::string>& names, const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (EqualIgnoringAsciiCase(names[i], name))
            return static_cast<int>(i);
    return -1;
}
