#include "ErrorTexts.h"

#include "TextConversions.h"

#include <cstdio>

namespace {
// The code of the message's last character: its Unicode code point, read as
// a whole character in the process's code page. Every character outside ASCII
// (é, Ω, 山, 𠮷, and a byte that is no character) is above ".", just as every
// byte above 0x7F was when the rule looked at the last byte on code page 1252.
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
    char offset[16];
    std::snprintf(offset, sizeof offset, "%08X", static_cast<unsigned>(offsetInModule));
    Text text = "Exception " + className + " in module " + moduleFileName + " at " + offset +
                ".\n" + message;
    if (!message.empty() && LastCharacterCode(message) != U'.')
        text += ".";
    return text;
}
