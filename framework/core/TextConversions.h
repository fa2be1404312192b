#pragma once
// Conversions between Text and other values.
#include "Text.h"

#include <string>

// Reads a whole decimal integer; raises EConvertError for anything else.
int StrToInt(const Text& text);

// Text in the process's ANSI code page as UTF-16 and as UTF-8. A byte
// sequence that is not valid in the code page becomes U+FFFD, so the result
// is always valid UTF-16 or UTF-8. On systems whose ANSI code page is UTF-8
// the UTF-8 result is the text itself, once it is valid.
std::wstring AnsiToWide(const Text& text);
std::string AnsiToUtf8(const Text& text);
