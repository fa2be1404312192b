#pragma once
// What the system itself reports, asked directly with generous buffers: the
// reference the component's and the program's values are compared with.
#include "Text.h"

Text DirectComputerName();
Text DirectUserName();
Text DirectWindowsDirectory();
Text DirectSystemDirectory();
// "major.minor (build.service pack)" from GetVersionExA, or empty when it fails.
Text DirectVersionText();
// "Windows 3.1", "Windows 95", "Windows NT", or empty.
Text DirectPlatformName();
// A registration value ("RegisteredOwner", "RegisteredOrganization") from the
// key for this platform, in the machine's native view; empty when missing.
Text DirectRegistration(const char* name);
