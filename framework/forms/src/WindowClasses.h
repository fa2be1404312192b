#pragma once
// What the library's own windows share: the window classes of our own, and
// who is told of an error raised while one of their messages is handled.

#include <hostprobe/Exceptions.h>

#include <windows.h>

namespace hostprobe {

// Registers a window class of our own once; later calls do nothing.
void RegisterOwnWindowClass(const char* className, HBRUSH background, HICON icon);

// Who is told of an error raised while a message is handled. The application
// installs itself; without it the error is shown in a plain message box.
using TMessageErrorHandler = void (*)(const Exception& error);
void SetMessageErrorHandler(TMessageErrorHandler handler);
// Reports the exception being handled (call only inside a catch block).
void ReportCurrentException() noexcept;

} // namespace hostprobe
