// Keeps Wine's desktop open while the tests run. Wine closes the desktop a
// moment after its last window process has ended; a window test that starts
// just then cannot create its windows. This program holds one hidden window,
// as a real Windows session always has a desktop, until the Wine server is
// stopped.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    const HWND window = CreateWindowExA(0, "STATIC", "desktop keeper", WS_POPUP, 0, 0, 1, 1,
                                        nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!window)
        return 1;
    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0)
        DispatchMessageA(&message);
    return 0;
}
