/*
 * Builds the wording of two error messages as pure text, with no shared state: one a bare message,
 * the other with exception class, module and offset.
 */
#include "ErrorTexts.h"

Text ApplicationErrorText(const Text& message) {
    // Compared as an unsigned byte, so letters and bytes above 0x7F get a period, while "Done!"
    // stays as is.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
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
    if (!message.empty() && message.back() != '.')
        text += ".";
    return text;
}
