#pragma once
// The application's title, made from the program file's name.

#include <hostprobe/Text.h>

namespace hostprobe {

// The application title for a program file: its name without directory, cut
// at the first ".", with every character after the first in lower case. The
// first character is kept whole, however many bytes it takes.
Text TitleFromFileName(const Text& path);

} // namespace hostprobe
