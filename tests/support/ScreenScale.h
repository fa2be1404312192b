#pragma once
// The screen's scale for the programs a test starts: the user's LogPixels
// (HKCU\Control Panel\Desktop), which Wine reads when a process starts (the
// process that sets it keeps its own scale).
#include "RegistryFixtures.h"

class ScopedLogPixels {
public:
    explicit ScopedLogPixels(DWORD pixelsPerInch)
        : FValue(HKEY_CURRENT_USER, "Control Panel\\Desktop", "LogPixels", Dword(pixelsPerInch)) {}

private:
    OverriddenValue FValue;
};
