#pragma once
// Text between UTF-16 and the bytes of a code page (UTF-8 unless another is
// named), converted by the system itself and not by the code under test.
#include <windows.h>

#include <string>

inline std::wstring WideOf(const std::string& bytes, UINT codePage = CP_UTF8) {
    if (bytes.empty())
        return std::wstring();
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(codePage, 0, bytes.data(), size, nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.data(), size, wide.data(), length);
    return wide;
}

inline std::string BytesOf(const std::wstring& text, UINT codePage) {
    if (text.empty())
        return std::string();
    const int size = static_cast<int>(text.size());
    const int length =
        WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, bytes.data(), length, nullptr, nullptr);
    return bytes;
}

inline std::string Utf8Of(const std::wstring& text) {
    return BytesOf(text, CP_UTF8);
}
