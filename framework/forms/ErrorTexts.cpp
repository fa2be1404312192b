#include "ErrorTexts.h"

#include <cstdio>

Text ApplicationErrorText(const Text& message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + ".";
    return message;
}

Text LastResortErrorText(const Text& className, const Text& moduleFileName,
                         std::uintptr_t offsetInModule, const Text& message) {
    char offset[16];
    std::snprintf(offset, sizeof offset, "%08X", static_cast<unsigned>(offsetInModule));
    Text text = "Exception " + className + " in module " + moduleFileName + " at " + offset +
                ".\n" + message;
    if (!message.empty() && message.back() != '.')
        text += ".";
    return text;
}
