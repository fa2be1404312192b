#pragma once
// The error boxes, one at a time: the application's box for an error raised
// while a message is handled, the plain box for one raised before there is
// an application, and the run time's last-resort box. Each box runs a message
// loop of its own, in which a failing handler fails again (a control whose
// paint fails, say); an error reported while a box is open on this thread
// goes to the debugger output instead of opening another.

#include <hostprobe/Exceptions.h>

namespace hostprobe {

// Whether an error box is open on this thread.
inline thread_local bool tErrorBoxOpen = false;

// Marks an error box open on this thread while it lives. Only the first of
// nested ones may show its box.
class TErrorBoxGuard {
public:
    TErrorBoxGuard() noexcept : FWasOpen(tErrorBoxOpen) { tErrorBoxOpen = true; }
    ~TErrorBoxGuard() { tErrorBoxOpen = FWasOpen; }
    TErrorBoxGuard(const TErrorBoxGuard&) = delete;
    TErrorBoxGuard& operator=(const TErrorBoxGuard&) = delete;

    // True when no other error box was open on this thread.
    bool First() const { return !FWasOpen; }

private:
    bool FWasOpen;
};

// Writes `error` to the debugger output (OutputDebugStringA) as one line:
// "<class name>: <message>", its line breaks turned into blanks.
void WriteErrorToDebugger(const Exception& error) noexcept;

// Calls `showBox` to show `error` in a box, unless a box is open on this
// thread already: then `error` goes to the debugger output.
template <class ShowBox> void ShowOneErrorBox(const Exception& error, ShowBox&& showBox) {
    const TErrorBoxGuard guard;
    if (guard.First())
        showBox();
    else
        WriteErrorToDebugger(error);
}

// The "Application Error" box for an error that escaped the program's entry:
// no owner, task-modal, OK and the stop icon.
void ShowLastResortError(const Exception& error) noexcept;

} // namespace hostprobe
