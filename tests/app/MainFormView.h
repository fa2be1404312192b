// The main form as a reader of the screen sees it: rows of a caption and the
// value beside it, and the "Go" button.
#pragma once

#include <windows.h>

#include <array>
#include <string>

namespace demo_driver {

struct FormRow {
    const char* caption;    // the caption label's text, ampersands unprocessed
    const char* designText; // the value label's text before the form is first shown
};

inline constexpr std::array<FormRow, 7> kFormRows = {{
    {"Computer Name", "lblComputer"},
    {"User Name", "lblUser"},
    {"Windows Dir", "lblWinDir"},
    {"Windows System Dir", "lblSysDir"},
    {"Registered Owner && Company", "lblReg"},
    {"Windows Version", "lblVersion"},
    {"Platform", "lblPlatform"},
}};

using RowTexts = std::array<std::string, kFormRows.size()>;
using RowWindows = std::array<HWND, kFormRows.size()>;

HWND captionLabel(HWND form, const FormRow& row);
// The label to the right of the row's caption, on the same line; nullptr when
// there is none.
HWND valueLabel(HWND form, const FormRow& row);
RowWindows valueLabels(HWND form);
RowTexts valueTexts(HWND form);
HWND goButton(HWND form);

// Size of a window, as placed on the screen.
SIZE windowSize(HWND window);

} // namespace demo_driver
