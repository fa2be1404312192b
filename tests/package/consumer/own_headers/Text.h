#pragma once
// The program's own Text.h: a global Text of another kind than the library's.
using Text = int;
