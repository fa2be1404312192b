#pragma once
// TWindowTarget: an object that receives the messages of one window through a
// single virtual handler. Windows of our own classes reach it through one
// window procedure (the object arrives with WM_NCCREATE and is kept in
// GWLP_USERDATA until WM_NCDESTROY); windows of the system's classes
// ("Static", "Button") are subclassed, the object kept in GWLP_USERDATA too.
// No exception leaves either procedure: an error raised while a message is
// handled is shown in an error box (the application's, once there is one),
// and one raised in WM_NCCREATE makes the window's creation fail with it.

#include <hostprobe/Exceptions.h>

#include <windows.h>

namespace hostprobe {

class TWindowTarget {
public:
    TWindowTarget() = default;
    TWindowTarget(const TWindowTarget&) = delete;
    TWindowTarget& operator=(const TWindowTarget&) = delete;

    HWND Handle() const { return FHandle; }
    bool HandleAllocated() const { return FHandle != nullptr; }

protected:
    // Destroys the window if it still exists. Not virtual: nothing is deleted
    // through this class; the classes built on it have virtual destructors.
    ~TWindowTarget();

    // Every message of the window; returns DefaultHandler() for the ones it
    // does not handle.
    virtual LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam);
    // What the window's class does with a message.
    LRESULT DefaultHandler(UINT message, WPARAM wParam, LPARAM lParam);

    // Creates a window of a class registered with RegisterOwnWindowClass().
    void CreateOwnWindow(const char* className, DWORD exStyle, DWORD style, const char* caption,
                         const RECT& bounds, HWND parent);
    // Creates a window of a system class and subclasses it.
    void CreateSystemWindow(const char* className, DWORD style, const char* caption,
                            const RECT& bounds, HWND parent);
    void DestroyHandle();

private:
    // Hands a message to WndProc; no exception leaves here. After
    // WM_NCDESTROY the object no longer has a window.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) noexcept;

    // The window procedures, which hand each message to its object.
    friend class TWindowProcedures;

    HWND FHandle = nullptr;
    WNDPROC FSystemProc = nullptr; // the system class's procedure, when subclassed
};

} // namespace hostprobe
