#include "ErrorTexts.h"

#include <hostprobe/RunTime.h>
#include <hostprobe/TextConversions.h>

#include <windows.h>

namespace hostprobe {

namespace {
// The code of the message's last character: its Unicode code point, read as
// a whole character in the process's code page. Every character outside ASCII
// (é, Ω, 山, 𠮷, and a byte that is no character, read as U+FFFD) is above
// ".", whatever the code page.
char32_t LastCharacterCode(const Text& message) {
    return CharacterCode(message, LastCharacterStart(message));
}
} // namespace

Text ApplicationErrorText(const Text& message) {
    if (!message.empty() && LastCharacterCode(message) > U'.')
        return message + ".";
    return message;
}

Text LastResortErrorText(const Text& className, const Text& moduleFileName,
                         std::uintptr_t offsetInModule, const Text& message) {
    // Eight upper-case hexadecimal digits, as "%08X" would write the low 32 bits.
    char offset[9] = {};
    const auto value = static_cast<std::uint32_t>(offsetInModule);
    for (int digit = 0; digit < 8; ++digit)
        offset[7 - digit] = "0123456789ABCDEF"[(value >> (4 * digit)) & 0xF];
    Text text = "Exception " + className + " in module " + moduleFileName + " at " + offset +
                ".\n" + message;
    if (!message.empty() && LastCharacterCode(message) != U'.')
        text += ".";
    return text;
}

Text LastResortErrorTextFor(const Exception& error) {
    const void* address = error.ExceptAddr();
    HMODULE module = nullptr;
    if (!address || !GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                            GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                        static_cast<LPCSTR>(address), &module))
        module = GetModuleHandleA(nullptr);
    const Text path = ModuleFileName(module);
    const std::uintptr_t offset = address ? reinterpret_cast<std::uintptr_t>(address) -
                                                reinterpret_cast<std::uintptr_t>(module)
                                          : 0;
    return LastResortErrorText(error.ClassName(), FileNameWithoutDirectory(path), offset,
                               error.Message());
}

} // namespace hostprobe
