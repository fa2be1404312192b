#pragma once
// Conversions between Text and other values.
#include "Text.h"

// Reads a whole decimal integer; raises EConvertError for anything else.
int StrToInt(const Text& text);
