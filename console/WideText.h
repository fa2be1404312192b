#pragma once
// UTF-8 and UTF-16 text, converted by the system. Invalid sequences become
// U+FFFD.
#include <string>

std::wstring Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::wstring& text);
