#include "ApplicationTitle.h"

#include <hostprobe/TextConversions.h>

namespace hostprobe {

Text TitleFromFileName(const Text& path) {
    Text name = FileNameWithoutDirectory(path);
    // No byte of a character of several bytes is "." in any ANSI code page
    // (UTF-8 continuation bytes are 0x80 and above, double-byte trail bytes
    // 0x40 and above), so a byte search finds the first "." character.
    const auto dot = name.find('.');
    if (dot != Text::npos)
        name.erase(dot);
    const size_t first = CharacterLength(name, 0);
    return name.substr(0, first) + LowerCaseText(name.substr(first));
}

} // namespace hostprobe
