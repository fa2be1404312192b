#pragma once
// The height of text in a font, as the screen draws it, and the font the main
// form's layout names.
#include "GdiHandles.h"

#include <windows.h>

#include <string>

int MeasureTextHeight(HFONT font, const std::string& text);

// "MS Sans Serif" at `height` pixels (negative: the character height), as the
// main form makes its font.
hostprobe::TFontHandle MainFormFont(int height);
