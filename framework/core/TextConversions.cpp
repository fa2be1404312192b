#include "TextConversions.h"

#include "Exceptions.h"

#include <stdexcept>
#include <string>

int StrToInt(const Text& text) {
    size_t used = 0;
    int value = 0;
    try {
        value = std::stoi(text, &used, 10);
    } catch (const std::logic_error&) {
        used = 0;
    }
    if (used == 0 || used != text.size())
        Raise(EConvertError(FormatMessage1("'%s' is not a valid integer value", text)));
    return value;
}
