// Names in other scripts that the program file is given in the program tests.
#pragma once

#include <string>

namespace demo_driver {

// An upper-case accented first letter and a CJK character later on.
inline constexpr const char* kNameInOtherScripts = u8"ÉCRAN山.Demo.exe";

// A folder name of 80 characters that take 240 bytes in UTF-8: a program file
// in it has a path longer than MAX_PATH bytes, though far shorter than
// MAX_PATH characters.
inline std::string longFolderName() {
    std::string name;
    for (int i = 0; i < 80; ++i)
        name += u8"長";
    return name;
}

} // namespace demo_driver
