#pragma once
// Conversions between Text and other values, and Text taken character by
// character.

#include <hostprobe/Text.h>

#include <string>

namespace hostprobe {

// Reads a whole decimal integer; raises EConvertError for anything else.
int IntFromText(const Text& text);
// A whole number as decimal text, "-" first when it is negative: "-42".
Text TextFromInt(int value);

// --- Text by character ------------------------------------------------------
// Text holds bytes in the process's ANSI code page: a single-byte one such as
// 1252, a double-byte one such as 932, or UTF-8 (65001) when the program's
// manifest asks for it, as on Windows 10 version 1903 and later. One character
// may then take up to four bytes, and a character outside the Basic
// Multilingual Plane is a surrogate pair in UTF-16. These helpers never split
// a character. `codePage` is the process's ANSI code page unless one is given.

// CP_ACP: the process's ANSI code page.
constexpr unsigned kProcessCodePage = 0;

// The number of bytes of the character that starts at `position`: at least 1
// within the text (a byte that starts no valid character counts as a character
// of its own), 0 at or past its end.
size_t CharacterLength(const Text& text, size_t position, unsigned codePage = kProcessCodePage);
// Where the last character of `text` starts; 0 for an empty text.
size_t LastCharacterStart(const Text& text, unsigned codePage = kProcessCodePage);
// The Unicode code point of the character at `position`; U+FFFD for a byte
// that starts no valid character.
char32_t CharacterCode(const Text& text, size_t position, unsigned codePage = kProcessCodePage);

// UTF-16 from Text and back, as the system's ANSI calls convert: a byte that
// starts no valid character becomes U+FFFD, and a character the code page
// cannot hold becomes its replacement ("?" or a look-alike).
std::wstring WideFromText(const Text& text, unsigned codePage = kProcessCodePage);
Text TextFromWide(const std::wstring& wide, unsigned codePage = kProcessCodePage);
// Whether `text` is well-formed UTF-8.
bool IsUtf8(const Text& text);
// UTF-8 text in the process's ANSI code page: unchanged when that is UTF-8,
// otherwise converted as TextFromWide converts.
Text TextFromUtf8(const Text& utf8);

// Every character in lower case, one character at a time: a character whose
// lower case the code page cannot hold, and a byte that starts no valid
// character, stay as they are. The text may grow or shrink (in UTF-8 "Ⱥ" takes
// two bytes, its lower case "ⱥ" three).
Text LowerCaseText(const Text& text, unsigned codePage = kProcessCodePage);
// Equal when compared as the user's locale compares, ignoring case.
bool SameTextIgnoringCase(const Text& a, const Text& b, unsigned codePage = kProcessCodePage);
// The part of `path` after its last "\" or "/".
Text FileNameWithoutDirectory(const Text& path, unsigned codePage = kProcessCodePage);
// Text as UTF-8, whatever the process's ANSI code page, converted through
// UTF-16 as WideFromText converts: on a UTF-8 code page, well-formed text
// comes back the same and a byte that starts no character as U+FFFD.
std::string Utf8FromText(const Text& text);

} // namespace hostprobe
