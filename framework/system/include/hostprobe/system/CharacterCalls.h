#pragma once
// The seam's calls chosen by character type, so that one rule written as a
// template makes the ANSI calls for char (the component, the registry
// accessor) and the UTF-16 calls for wchar_t (hostprobe.dll, the console
// program).
#include <hostprobe/system/SystemCalls.h>

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <string>

namespace hostprobe {

// The version record of each character type.
template <class Char> struct TVersionRecord;
template <> struct TVersionRecord<char> { using Type = OSVERSIONINFOA; };
template <> struct TVersionRecord<wchar_t> { using Type = OSVERSIONINFOW; };
template <class Char> using VersionRecord = typename TVersionRecord<Char>::Type;

inline BOOL ReadComputerName(SystemCalls& calls, char* buffer, DWORD* size) {
    return calls.ReadComputerName(buffer, size);
}
inline BOOL ReadComputerName(SystemCalls& calls, wchar_t* buffer, DWORD* size) {
    return calls.ReadComputerNameW(buffer, size);
}

inline BOOL ReadUserName(SystemCalls& calls, char* buffer, DWORD* size) {
    return calls.ReadUserName(buffer, size);
}
inline BOOL ReadUserName(SystemCalls& calls, wchar_t* buffer, DWORD* size) {
    return calls.ReadUserNameW(buffer, size);
}

inline UINT ReadSystemDirectory(SystemCalls& calls, char* buffer, UINT size) {
    return calls.ReadSystemDirectory(buffer, size);
}
inline UINT ReadSystemDirectory(SystemCalls& calls, wchar_t* buffer, UINT size) {
    return calls.ReadSystemDirectoryW(buffer, size);
}

inline UINT ReadWindowsDirectory(SystemCalls& calls, char* buffer, UINT size) {
    return calls.ReadWindowsDirectory(buffer, size);
}
inline UINT ReadWindowsDirectory(SystemCalls& calls, wchar_t* buffer, UINT size) {
    return calls.ReadWindowsDirectoryW(buffer, size);
}

inline BOOL ReadVersion(SystemCalls& calls, OSVERSIONINFOA* info) {
    return calls.ReadVersion(info);
}
inline BOOL ReadVersion(SystemCalls& calls, OSVERSIONINFOW* info) {
    return calls.ReadVersionW(info);
}

inline LONG ReadRegistryValue(SystemCalls& calls, HKEY key, const char* name, DWORD* type,
                              BYTE* data, DWORD* size) {
    return calls.ReadRegistryValue(key, name, type, data, size);
}
inline LONG ReadRegistryValue(SystemCalls& calls, HKEY key, const wchar_t* name, DWORD* type,
                              BYTE* data, DWORD* size) {
    return calls.ReadRegistryValueW(key, name, type, data, size);
}

// The characters of `text` before its first NUL, never reading past `capacity`.
inline size_t BoundedLength(const char* text, size_t capacity) {
    return strnlen(text, capacity);
}
inline size_t BoundedLength(const wchar_t* text, size_t capacity) {
    return wcsnlen(text, capacity);
}

// ASCII text as a string of either character type.
template <class Char> std::basic_string<Char> FromAscii(const char* ascii) {
    return std::basic_string<Char>(ascii, ascii + std::char_traits<char>::length(ascii));
}

// Appends ASCII text to a string of either character type.
inline void AppendAscii(std::string& text, const std::string& ascii) {
    text += ascii;
}
inline void AppendAscii(std::wstring& text, const std::string& ascii) {
    text.append(ascii.begin(), ascii.end());
}

} // namespace hostprobe
