/*
 * Reads integers and converts ANSI text to UTF-8 by way of UTF-16; each conversion measures the
 * result first, then fills a string of that size.
 */
#include "TextConversions.h"

#include "Exceptions.h"

#include <windows.h>

#include <stdexcept>
#include <string>

int StrToInt(const Text& text) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used, 10);
    } catch (const std::logic_error&) {
        // Text without digits and numbers beyond int both land here, so 99999999999 is refused
        // like "abc".
        used = 0;
    }
    // stoi skips leading blanks, so " 12" passes, but "12 " leaves used at 2 of 3 and raises.
    if (used == 0 || used != text.size())
        Raise(EConvertError(FormatMessage1("'%s' is not a valid integer value", text)));
    return value;
}

std::wstring AnsiToWide(const Text& text) {
    // MultiByteToWideChar fails on a size of 0, so empty text is answered here.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), length);
    return wide;
}

std::string AnsiToUtf8(const Text& text) {
    const std::wstring wide = AnsiToWide(text);
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}
