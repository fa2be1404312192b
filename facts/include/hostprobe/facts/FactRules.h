#pragma once
// How each fact is asked of the system and what text it becomes, written once
// for either character type: char for THostprobe (the ANSI calls, texts in the
// ANSI code page), wchar_t for hostprobe.dll and the console program (the
// UTF-16 calls). The calls go through the seam.
#include <hostprobe/system/CharacterCalls.h>

#include <hostprobe/TextConversions.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace hostprobe {

// The first buffers, in characters: a NetBIOS name, a user name, a path.
constexpr DWORD kComputerNameBuffer = MAX_COMPUTERNAME_LENGTH + 1;
constexpr DWORD kUserNameBuffer = 50;
constexpr UINT kDirectoryBuffer = MAX_PATH + 1;

// The buffer's text up to its first NUL, never reading past its end.
template <class Char> std::basic_string<Char> TextOf(const std::vector<Char>& buffer) {
    return std::basic_string<Char>(buffer.data(), BoundedLength(buffer.data(), buffer.size()));
}

// Asks a name query (GetComputerName, GetUserName) with a buffer of
// `initialSize` characters. When the system says the buffer was too small it
// asks once more with the size it names, so a long name comes back whole. Any
// other failure gives empty text.
template <class Char, class Query>
std::basic_string<Char> QueryName(DWORD initialSize, Query query) {
    std::vector<Char> buffer(initialSize, Char());
    DWORD size = initialSize;
    if (query(buffer.data(), &size))
        return TextOf(buffer);
    const DWORD error = GetLastError();
    if ((error != ERROR_BUFFER_OVERFLOW && error != ERROR_INSUFFICIENT_BUFFER) ||
        size <= initialSize)
        return std::basic_string<Char>();
    buffer.assign(size, Char());
    return query(buffer.data(), &size) ? TextOf(buffer) : std::basic_string<Char>();
}

template <class Char> std::basic_string<Char> QueryComputerName() {
    return QueryName<Char>(kComputerNameBuffer, [](Char* buffer, DWORD* size) {
        return ReadComputerName(System(), buffer, size);
    });
}

template <class Char> std::basic_string<Char> QueryUserName() {
    return QueryName<Char>(kUserNameBuffer, [](Char* buffer, DWORD* size) {
        return ReadUserName(System(), buffer, size);
    });
}

// Asks a directory query (GetSystemDirectory, GetWindowsDirectory) with
// `buffer` (kDirectoryBuffer characters at first), and once more with the
// size the system names when the path is longer. A failure gives empty text.
template <class Char, class Query>
std::basic_string<Char> QueryDirectory(std::vector<Char>& buffer, Query query) {
    std::fill(buffer.begin(), buffer.end(), Char());
    UINT result = query(buffer.data(), static_cast<UINT>(buffer.size()));
    if (result >= buffer.size()) {
        buffer.assign(result, Char());
        result = query(buffer.data(), static_cast<UINT>(buffer.size()));
        if (result >= buffer.size())
            return std::basic_string<Char>();
    }
    return result == 0 ? std::basic_string<Char>() : TextOf(buffer);
}

template <class Char> std::basic_string<Char> QuerySystemDirectory(std::vector<Char>& buffer) {
    return QueryDirectory(
        buffer, [](Char* into, UINT size) { return ReadSystemDirectory(System(), into, size); });
}

template <class Char> std::basic_string<Char> QueryWindowsDirectory(std::vector<Char>& buffer) {
    return QueryDirectory(
        buffer, [](Char* into, UINT size) { return ReadWindowsDirectory(System(), into, size); });
}

static_assert(sizeof(OSVERSIONINFOA) == 148, "the ANSI version record is 148 bytes");
static_assert(sizeof(OSVERSIONINFOW) == 276, "the UTF-16 version record is 276 bytes");

// Asks for the version record; false when the query fails.
template <class Char> bool QueryVersion(VersionRecord<Char>& info) {
    info = VersionRecord<Char>{};
    info.dwOSVersionInfoSize = sizeof info;
    return ReadVersion(System(), &info) != FALSE;
}

// "%d.%d (%d.%s)": major, minor, the build's low 16 bits (each as signed
// decimal, as printf's %d), and the service pack up to its first NUL.
template <class Char> std::basic_string<Char> VersionText(const VersionRecord<Char>& info) {
    std::basic_string<Char> text;
    AppendAscii(text, TextFromInt(static_cast<int>(info.dwMajorVersion)));
    text += static_cast<Char>('.');
    AppendAscii(text, TextFromInt(static_cast<int>(info.dwMinorVersion)));
    text += static_cast<Char>(' ');
    text += static_cast<Char>('(');
    AppendAscii(text, TextFromInt(static_cast<int>(info.dwBuildNumber & 0xFFFF)));
    text += static_cast<Char>('.');
    text.append(info.szCSDVersion, BoundedLength(info.szCSDVersion, std::size(info.szCSDVersion)));
    text += static_cast<Char>(')');
    return text;
}

inline const char* PlatformName(DWORD id) {
    switch (id) {
    case VER_PLATFORM_WIN32s:
        return "Windows 3.1";
    case VER_PLATFORM_WIN32_WINDOWS:
        return "Windows 95";
    case VER_PLATFORM_WIN32_NT:
        return "Windows NT";
    default:
        return "";
    }
}

// The key below HKEY_LOCAL_MACHINE that holds the registration on the
// platform the version record names.
inline const char* RegistrationKey(DWORD id) {
    switch (id) {
    case VER_PLATFORM_WIN32_WINDOWS:
        return "\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
    case VER_PLATFORM_WIN32_NT:
        return "\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
    default:
        return ""; // the root key itself
    }
}

} // namespace hostprobe
