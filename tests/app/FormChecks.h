// Checks of the main form's value column shared by the program tests.
#pragma once

#include <windows.h>

namespace demo_driver {

// Every value label is empty, one blank wide and one line high.
void expectBlankValues(HWND form);

// "Go" fills the value column with what the system reports, and a second
// press shows the same.
void expectGoShowsHostFacts(HWND form);

} // namespace demo_driver
