#pragma once
// The program's own Exceptions.h, found first on its include path: the
// library's headers must never take it for theirs.
struct ProgramError {
    const char* What;
};
