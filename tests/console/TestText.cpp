#include "TestText.h"

#include "support/SystemFacts.h"

#include <windows.h>

namespace console_run {

std::string utf8FromWide(const std::wstring& text) {
    if (text.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), length,
                        nullptr, nullptr);
    return utf8;
}

std::wstring wideFromUtf8(const std::string& text) {
    if (text.empty())
        return {};
    const int length =
        MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

std::string utf8FromAnsi(const std::string& text) {
    if (text.empty())
        return {};
    const int length =
        MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return utf8FromWide(wide);
}

bool fitsAnsiCodePage(const std::wstring& text) {
    if (GetACP() == CP_UTF8)
        return true;
    BOOL lost = FALSE;
    WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()),
                        nullptr, 0, nullptr, &lost);
    return !lost;
}

std::vector<SystemFact> systemFacts() {
    return {
        {"ComputerName", "Computer Name", utf8FromAnsi(DirectComputerName())},
        {"UserName", "User Name", utf8FromAnsi(DirectUserName())},
        {"WinDir", "Windows Dir", utf8FromAnsi(DirectWindowsDirectory())},
        {"SysDir", "Windows System Dir", utf8FromAnsi(DirectSystemDirectory())},
        {"RegOwner", "Registered Owner", utf8FromAnsi(DirectRegistration("RegisteredOwner"))},
        {"RegCompany", "Registered Company",
         utf8FromAnsi(DirectRegistration("RegisteredOrganization"))},
        {"OSVersion", "Windows Version", utf8FromAnsi(DirectVersionText())},
        {"OSPlatform", "Platform", utf8FromAnsi(DirectPlatformName())},
    };
}

} // namespace console_run
