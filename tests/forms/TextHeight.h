#pragma once
// The height of text in a font, as the screen draws it.
#include <windows.h>

#include <string>

int MeasureTextHeight(HFONT font, const std::string& text);
