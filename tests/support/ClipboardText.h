#pragma once
// The clipboard's Unicode text, read and written as any other program does.
#include <optional>
#include <string>

// The clipboard's text (CF_UNICODETEXT); nothing when it holds none, or when
// another program keeps it open for longer than a moment.
std::optional<std::wstring> ReadClipboardText();
// Replaces whatever the clipboard holds with `text`; false when it could not.
bool WriteClipboardText(const std::wstring& text);
