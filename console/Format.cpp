/*
 * Turns facts and messages into finished UTF-8 text and leaves the writing to its callers. The
 * list and the error lines go through VisibleText, which decodes one character at a time and swaps
 * those that would break the line or steer a terminal for a readable name. JSON output escapes
 * byte by byte instead, so a reader of it gets the original value back. FormatValue does neither:
 * its caller picks the form first.
 */
#include "Format.h"

#include <hostprobe/TextConversions.h>
#include <hostprobe/facts/FactTable.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>

using hostprobe::CharacterCode;
using hostprobe::CharacterLength;
using hostprobe::kFacts;
using hostprobe::TFactDescription;

#ifndef HOSTPROBE_VERSION
#error "HOSTPROBE_VERSION names the project's version; the build defines it"
#endif

// A const object would be private to this file by default; the extern declaration in Format.h is
// what lets Program.cpp link to it.
const char* const kNewLine = "\r\n";

namespace {

std::string Join(const std::vector<std::string>& items, const std::string& separator) {
    std::string joined;
    for (const std::string& item : items) {
        // The test is on the text so far, not on the position, so an empty first item brings no
        // separator: "" and "a" give "a".
        if (!joined.empty())
            joined += separator;
        joined += item;
    }
    return joined;
}

// Words separated by ", ", wrapped before `width` columns; every line but the
// first starts with `indent`.
std::string WrapList(const std::vector<std::string>& words, size_t firstColumn, size_t width,
                     const std::string& indent) {
    std::string wrapped;
    // Counting starts at firstColumn because the caller has already written that much of the first
    // line.
    size_t column = firstColumn;
    for (size_t i = 0; i < words.size(); ++i) {
        // The comma belongs to its word, so it is counted in the width and cannot start a line.
        const std::string word = words[i] + (i + 1 < words.size() ? "," : "");
        if (i > 0) {
            // The 1 is the space before the word. At column 70 with width 76, a word of 10 gives
            // 81 and moves to a new line; one of 5 gives exactly 76 and stays. A word too long for
            // any line is not split.
            if (column + 1 + word.size() > width) {
                wrapped += kNewLine + indent;
                column = indent.size();
            } else {
                wrapped += ' ';
                ++column;
            }
        }
        wrapped += word;
        column += word.size();
    }
    return wrapped;
}

// Tests decoded code points, not bytes: 0x80 to 0x9F also occur as trailing bytes of ordinary
// UTF-8 characters, which must pass unchanged.
bool NeedsVisibleForm(char32_t code) {
    return code < 0x20 || (code >= 0x7F && code <= 0x9F) || code == 0x2028 || code == 0x2029;
}

std::string VisibleForm(char32_t code) {
    switch (code) {
    case '\r':
        return "<CR>";
    case '\n':
        return "<LF>";
    case '\t':
        return "<TAB>";
    case 0x1B:
        return "<ESC>";
    default:
        break;
    }
    const char* const digits = "0123456789ABCDEF";
    std::string name = "<U+";
    // Four hexadecimal digits, highest first, are enough because every code NeedsVisibleForm picks
    // fits in 16 bits: 0x85 gives 0, 0, 8, 5 and so "<U+0085>".
    for (int shift = 12; shift >= 0; shift -= 4)
        name += digits[(code >> shift) & 0xF];
    return name + ">";
}

} // namespace

std::string VisibleText(const std::string& utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    size_t position = 0;
    while (position < utf8.size()) {
        const size_t length = CharacterLength(utf8, position, CP_UTF8);
        // In UTF-8 a character of one byte is below 0x80, so a higher byte with length 1 is a
        // stray one. It is replaced here, before CharacterCode is asked to decode it.
        if (length == 1 && static_cast<unsigned char>(utf8[position]) >= 0x80) {
            shown += "\xEF\xBF\xBD"; // U+FFFD, as a console shows such a byte
        } else {
            const char32_t code = CharacterCode(utf8, position, CP_UTF8);
            if (NeedsVisibleForm(code))
                shown += VisibleForm(code);
            else
                shown.append(utf8, position, length);
        }
        // The loop moves on by whole characters and ends only if CharacterLength gives at least 1.
        position += length;
    }
    return shown;
}

std::string FactLabel(const std::string& propertyName) {
    for (const TFactDescription& fact : kFacts)
        if (propertyName == fact.Name)
            return fact.Label;
    return propertyName;
}

std::string FormatList(const std::vector<TFactText>& facts) {
    // The first pass measures the labels without their colons, so the second can line up the
    // values.
    size_t widest = 0;
    for (const TFactText& fact : facts)
        widest = std::max(widest, FactLabel(fact.Name).size());
    std::string list;
    for (const TFactText& fact : facts) {
        const std::string label = FactLabel(fact.Name) + ":";
        list += label;
        // The value column is widest + 2, for the colon and one space. With a widest label of 13,
        // a label of 4 is 5 with its colon and gets 15 - 5 = 10 spaces; the widest gets 1, so the
        // subtraction cannot go below zero. An empty value leaves no trailing spaces.
        if (!fact.Value.empty())
            list += std::string(widest + 2 - label.size(), ' ') + VisibleText(fact.Value);
        list += kNewLine;
    }
    return list;
}

std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            quoted += "\\\"";
            break;
        case '\\':
            quoted += "\\\\";
            break;
        case '\b':
            quoted += "\\b";
            break;
        case '\f':
            quoted += "\\f";
            break;
        case '\n':
            quoted += "\\n";
            break;
        case '\r':
            quoted += "\\r";
            break;
        case '\t':
            quoted += "\\t";
            break;
        default:
            // Without the cast, a signed char would make bytes from 0x80 up negative and so below
            // 0x20, and UTF-8 text would be escaped byte by byte. The escape is six characters and
            // a terminator, which fits the buffer.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(c));
                quoted += escaped;
            } else {
                quoted += c;
            }
        }
    }
    return quoted + "\"";
}

std::string FormatJson(const std::vector<TFactText>& facts) {
    std::string json = std::string("{") + kNewLine;
    for (size_t i = 0; i < facts.size(); ++i) {
        json += "  " + JsonString(facts[i].Name) + ": " + JsonString(facts[i].Value);
        // JSON allows no comma after the last member. With no facts the result is still a valid,
        // empty object.
        json += (i + 1 < facts.size() ? "," : "");
        json += kNewLine;
    }
    return json + "}" + kNewLine;
}

std::string FormatValue(const std::string& value) {
    return value + kNewLine;
}

std::string UsageText(const std::vector<std::string>& propertyNames) {
    // Fifteen spaces match the column where the option descriptions start.
    const std::string indent(15, ' ');
    const std::string nl = kNewLine;
    // In the call to WrapList, 21 is the length of "upper or lower case: ", so the names start at
    // column 15 + 21 = 36 and wrap at 76.
    return "Usage: hostprobe [--json | --get NAME | --help | --version]" + nl + nl +
           "Prints facts about this computer and its Windows installation." + nl + nl +
           "  (no option)  every fact on a line of its own, with a label" + nl +
           "  --json       every fact as one JSON object, in UTF-8" + nl +
           "  --get NAME   the value of one fact alone; NAME is one of these, in" + nl + indent +
           "upper or lower case: " + WrapList(propertyNames, indent.size() + 21, 76, indent) + nl +
           "  --help       this text" + nl + "  --version    the program's version" + nl + nl +
           "The list, and --get in a console window, show a value's control characters" + nl +
           "as <CR>, <LF>, <TAB>, <ESC> or <U+hhhh>: each fact stays on its line and no" + nl +
           "value steers the terminal. --get into a pipe or a file, and --json, give" + nl +
           "the values exactly." + nl + nl +
           "A fact that cannot be read (a registration value that is not text) is left" + nl +
           "out of the list and of the JSON object, and named on standard error with" + nl +
           "the reason, \"hostprobe: RegOwner: ...\": a key missing from the JSON object" + nl +
           "names a fact that could not be read. The other facts are printed as ever." + nl + nl +
           "Exit code: 0 success; 1 a fact could not be read, or the output could not" + nl +
           "be written; 2 a usage error." + nl;
}

std::string VersionText() {
    return std::string("hostprobe ") + HOSTPROBE_VERSION + kNewLine;
}

std::string ErrorLine(const std::string& message) {
    // The line end is added after VisibleText has run; inside it, it would come out as "<CR><LF>".
    return "hostprobe: " + VisibleText(message) + kNewLine;
}

std::string UnknownPropertyMessage(const std::string& name,
                                   const std::vector<std::string>& propertyNames) {
    // The name is echoed raw here; ErrorLine makes its control characters visible.
    return "unknown property '" + name + "'; the properties are " + Join(propertyNames, ", ");
}
