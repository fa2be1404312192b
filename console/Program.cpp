#include "Program.h"

#include "Format.h"
#include "Options.h"

#include <hostprobe/Exceptions.h>
#include <hostprobe/RunTime.h>
#include <hostprobe/TextConversions.h>
#include <hostprobe/facts/FactReader.h>

using hostprobe::CoreModules;
using hostprobe::Exception;
using hostprobe::kFacts;
using hostprobe::RegistryReadMessage;
using hostprobe::RunProgram;
using hostprobe::TextFromWide;
using hostprobe::TFactDescription;
using hostprobe::TFactReader;
using hostprobe::TModule;
using hostprobe::TReadStatus;
using hostprobe::Utf8FromText;

// RunProgram reports an error that escaped with exit code 1.
static_assert(kExitFailure == 1, "the run time's exit code for an escaped error");

namespace {

std::vector<std::string> PropertyNames() {
    std::vector<std::string> names;
    for (const TFactDescription& fact : kFacts)
        names.push_back(fact.Name);
    return names;
}

// The facts asked for, read one by one with the UTF-16 calls and written as
// UTF-8, so every character comes through whatever the ANSI code page: those
// that could be read, and for each one that could not, its name and why.
struct TReading {
    std::vector<TFactText> Facts;
    std::vector<std::string> Errors;
};

TReading ReadFacts(const std::vector<size_t>& indexes) {
    TReading reading;
    TFactReader<wchar_t> reader;
    for (const size_t index : indexes) {
        const TFactDescription& fact = kFacts[index];
        std::wstring value;
        const TReadStatus status = reader.Read(fact.Fact, value);
        if (status == TReadStatus::Read)
            reading.Facts.push_back({fact.Name, TextFromWide(value, CP_UTF8)});
        else
            reading.Errors.push_back(std::string(fact.Name) + ": " +
                                     RegistryReadMessage(status, fact.RegistryValue));
    }
    return reading;
}

std::vector<size_t> EveryIndex(const std::vector<std::string>& names) {
    std::vector<size_t> indexes;
    for (size_t i = 0; i < names.size(); ++i)
        indexes.push_back(i);
    return indexes;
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
    TReading reading;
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
        // Only the fact asked for is read: the others cannot make it fail.
        reading = ReadFacts({static_cast<size_t>(index)});
        // A script reading a pipe or a file gets the value exactly; a
        // person at a console window sees its control characters.
        for (const TFactText& fact : reading.Facts)
            text = FormatValue(output.IsConsole() ? VisibleText(fact.Value) : fact.Value);
        break;
    }
    case TOutputKind::Json:
        reading = ReadFacts(EveryIndex(names));
        text = FormatJson(reading.Facts);
        break;
    case TOutputKind::List:
        reading = ReadFacts(EveryIndex(names));
        text = FormatList(reading.Facts);
        break;
    }
    if (!output.Write(text)) {
        errors.Write(ErrorLine("the output could not be written"));
        return kExitFailure;
    }
    // Each fact that could not be read, after the ones that could.
    for (const std::string& error : reading.Errors)
        errors.Write(ErrorLine(error));
    return reading.Errors.empty() ? kExitSuccess : kExitFailure;
}

} // namespace

int RunHostprobe(const std::vector<std::string>& arguments, TStandardStream& output,
                 TStandardStream& errors) {
    std::vector<TModule> modules = CoreModules();
    modules.push_back({"Hostprobe", nullptr, nullptr});
    // No memory left, or any other error that escaped: its message goes to
    // standard error. Nothing has been written to standard output then: the
    // text is written whole, after every fact asked for was read.
    return RunProgram(
        modules, [&] { return Run(arguments, output, errors); },
        [&](const Exception& error) { errors.Write(ErrorLine(Utf8FromText(error.Message()))); });
}
