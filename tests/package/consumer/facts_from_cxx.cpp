// hostprobe.dll from C++, as a Visual Studio project sets one up: UNICODE
// and <windows.h> first, then <hostprobe/facts.h>. Prints each fact, UTF-16
// converted by Windows, and ends with 1 when the computer name differs from
// the one Windows reports.
#include <windows.h>

#include <hostprobe/facts.h>

#include <cstdio>
#include <string>

#if !defined(UNICODE) || !defined(GetComputerName)
#error "this program is meant to build with UNICODE and the Windows macros in force"
#endif

namespace {

std::wstring Fact(int fact) {
    const int length = hostprobe_fact_utf16(fact, nullptr, 0);
    if (length < 0)
        return std::wstring();
    std::wstring value(static_cast<size_t>(length) + 1, L'\0');
    if (hostprobe_fact_utf16(fact, value.data(), length + 1) != length)
        return std::wstring();
    value.resize(static_cast<size_t>(length));
    return value;
}

} // namespace

int main() {
    for (int fact = 0; fact < HOSTPROBE_FACT_COUNT; ++fact) {
        const std::wstring value = Fact(fact);
        const int size = WideCharToMultiByte(CP_UTF8, 0, value.c_str(), -1, nullptr, 0, nullptr,
                                             nullptr);
        std::string utf8(static_cast<size_t>(size > 0 ? size : 1), '\0');
        WideCharToMultiByte(CP_UTF8, 0, value.c_str(), -1, utf8.data(), size, nullptr, nullptr);
        std::printf("%s: %s\n", hostprobe_fact_name(fact), utf8.c_str());
    }
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = L"";
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    return GetComputerNameW(name, &size) && Fact(HOSTPROBE_COMPUTER_NAME) == name ? 0 : 1;
}
