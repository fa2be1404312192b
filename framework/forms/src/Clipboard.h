#pragma once
// Putting text on the Windows clipboard.

#include <hostprobe/Exceptions.h>
#include <hostprobe/Text.h>

#include <windows.h>

namespace hostprobe {

// Replaces what the clipboard holds with `text` (in the process's ANSI code
// page) as Unicode text (CF_UNICODETEXT; Windows offers it as ANSI text too).
// `owner` is the window that puts it there. Raises EClipboardException when
// the clipboard stays taken by another program.
void SetClipboardText(HWND owner, const Text& text);

} // namespace hostprobe
