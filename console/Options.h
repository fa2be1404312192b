#pragma once
// The command line of hostprobe.exe: which of its outputs is asked for.
#include <string>
#include <vector>

enum class TOutputKind {
    List,    // no option: every fact with its label
    Json,    // --json
    Value,   // --get NAME
    Help,    // --help, -h, /?
    Version, // --version
};

struct TCommand {
    TOutputKind Kind = TOutputKind::List;
    std::string PropertyName; // for Value: the name as it was given
};

struct TParsedCommandLine {
    TCommand Command;
    std::string Error; // what is wrong with the command line; empty when nothing is
};

// Reads the arguments that follow the program's name. At most one option is
// given: --json, --get NAME (or --get=NAME), --help (or -h, /?), --version.
// Whether NAME names a property is for the caller to check.
TParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The position of `name` among `names`, ignoring the case of ASCII letters,
// so "computername" finds "ComputerName"; -1 when it is not there.
int FindPropertyName(const std::vector<std::string>& names, const std::string& name);
