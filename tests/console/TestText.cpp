/*
 * Gives the console tests their expected values, read in this process and turned from the ANSI
 * code page through UTF-16 into UTF-8, the encoding the program's output is compared in.
 */
#include "TestText.h"

#include "support/SystemFacts.h"
#include "support/WideText.h"

#include <windows.h>

namespace console_run {

std::string utf8FromAnsi(const std::string& text) {
    return Utf8Of(WideOf(text, CP_ACP));
}

bool fitsAnsiCodePage(const std::wstring& text) {
    // WideCharToMultiByte accepts no used-default flag for UTF-8, so this case must return before
    // the call.
    if (GetACP() == CP_UTF8)
        return true;
    BOOL lost = FALSE;
    // With no output buffer the call only measures, yet still sets the flag. WC_NO_BEST_FIT_CHARS
    // makes a replacement by a similar character count as a loss.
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
