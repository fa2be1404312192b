#pragma once
// What hostprobe.exe prints, as UTF-8 text with Windows line ends (CR LF).
// Pure functions: they take the facts and give the text.
#include <string>
#include <vector>

// One fact as text: its name (the component's property name) and its value
// as UTF-8.
struct TFactText {
    std::string Name;
    std::string Value;
};

extern const char* const kNewLine;

// The human label of a fact named by its property ("Computer Name" for
// ComputerName); the name itself for a name that is no fact's.
std::string FactLabel(const std::string& propertyName);

// One fact a line, in the given order: the label, a colon, then the value as
// VisibleText shows it, the values of all lines starting in one column.
std::string FormatList(const std::vector<TFactText>& facts);

// One JSON object: the property names as keys, in the given order, the
// values as strings.
std::string FormatJson(const std::vector<TFactText>& facts);

// `text` as a JSON string: in quotes, with the quote, the backslash and every
// control character (U+0000 to U+001F) escaped, and nothing else changed.
std::string JsonString(const std::string& text);

// `utf8` with its control characters made visible, so that it stays on its
// line and cannot steer the terminal that shows it: CR, LF, TAB and ESC as
// <CR>, <LF>, <TAB> and <ESC>; every other C0 control (U+0000 to U+001F), DEL
// (U+007F), the C1 controls (U+0080 to U+009F) and the line and paragraph
// separators (U+2028, U+2029) as their code point, "<U+0007>". A byte that
// starts no UTF-8 character becomes U+FFFD; everything else is unchanged,
// backslashes and angle brackets included.
std::string VisibleText(const std::string& utf8);

// A value alone on its line, as given.
std::string FormatValue(const std::string& value);

// How to call the program, naming the properties --get accepts.
std::string UsageText(const std::vector<std::string>& propertyNames);

// "hostprobe " and the program's version.
std::string VersionText();

// A message on standard error: "hostprobe: " and the message as VisibleText
// shows it (it may echo an argument), on its line.
std::string ErrorLine(const std::string& message);

// What is wrong with an unknown name given to --get, naming the valid ones.
std::string UnknownPropertyMessage(const std::string& name,
                                   const std::vector<std::string>& propertyNames);
