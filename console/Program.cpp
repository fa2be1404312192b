#include "Program.h"

#include "Format.h"
#include "Options.h"

#include <hostprobe/Exceptions.h>
#include <hostprobe/Hostprobe.h>
#include <hostprobe/RunTime.h>
#include <hostprobe/TextConversions.h>

using hostprobe::CoreModules;
using hostprobe::Exception;
using hostprobe::RunProgram;
using hostprobe::THostprobe;
using hostprobe::TModule;
using hostprobe::TPublishedProperty;
using hostprobe::Utf8FromText;

// RunProgram reports an error that escaped with exit code 1.
static_assert(kExitFailure == 1, "the run time's exit code for an escaped error");

namespace {

std::vector<std::string> PropertyNames() {
    std::vector<std::string> names;
    for (const TPublishedProperty& property : THostprobe::ClassProperties())
        names.push_back(property.Name);
    return names;
}

// Constructing the component gathers every fact; its texts are in the ANSI
// code page and come back as UTF-8.
std::vector<TFact> GatherFacts() {
    const THostprobe probe(nullptr);
    std::vector<TFact> facts;
    for (const TPublishedProperty& property : probe.PublishedProperties())
        facts.push_back({property.Name, Utf8FromText(property.Read(probe))});
    return facts;
}

int UsageError(TStandardStream& errors, const std::string& message,
               const std::vector<std::string>& names) {
    errors.Write(ErrorLine(message) + kNewLine + UsageText(names));
    return kExitUsage;
}

int Run(const std::vector<std::string>& arguments, TStandardStream& output,
        TStandardStream& errors) {
    const std::vector<std::string> names = PropertyNames();
    const TParsedCommandLine parsed = ParseCommandLine(arguments);
    if (!parsed.Error.empty())
        return UsageError(errors, parsed.Error, names);
    const TCommand& command = parsed.Command;

    std::string text;
    switch (command.Kind) {
    case TOutputKind::Help:
        text = UsageText(names);
        break;
    case TOutputKind::Version:
        text = VersionText();
        break;
    case TOutputKind::Value: {
        const int index = FindPropertyName(names, command.PropertyName);
        if (index < 0)
            return UsageError(errors, UnknownPropertyMessage(command.PropertyName, names), names);
        // A script reading a pipe or a file gets the value exactly; a
        // person at a console window sees its control characters.
        const std::string value = GatherFacts().at(static_cast<size_t>(index)).Value;
        text = FormatValue(output.IsConsole() ? VisibleText(value) : value);
        break;
    }
    case TOutputKind::Json:
        text = FormatJson(GatherFacts());
        break;
    case TOutputKind::List:
        text = FormatList(GatherFacts());
        break;
    }
    if (!output.Write(text)) {
        errors.Write(ErrorLine("the output could not be written"));
        return kExitFailure;
    }
    return kExitSuccess;
}

} // namespace

int RunHostprobe(const std::vector<std::string>& arguments, TStandardStream& output,
                 TStandardStream& errors) {
    std::vector<TModule> modules = CoreModules();
    modules.push_back({"Hostprobe", nullptr, nullptr});
    // An error from the component, or no memory left: its message goes to
    // standard error. Nothing has been written to standard output then: the
    // text is written whole, after everything was gathered.
    return RunProgram(
        modules, [&] { return Run(arguments, output, errors); },
        [&](const Exception& error) { errors.Write(ErrorLine(Utf8FromText(error.Message()))); });
}
