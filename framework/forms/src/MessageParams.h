#pragma once
// Typed views of a window message's parameters.

#include <windows.h>

namespace hostprobe {
namespace MessageParams {
inline WORD LowWord(WPARAM wParam) {
    return LOWORD(wParam);
}
inline WORD HighWord(WPARAM wParam) {
    return HIWORD(wParam);
}
// How far the wheel turned: WHEEL_DELTA a notch, positive away from the user
// (WM_MOUSEWHEEL) or to the right (WM_MOUSEHWHEEL).
inline int WheelDeltaFrom(WPARAM wParam) {
    return static_cast<short>(HIWORD(wParam));
}
inline bool ShiftHeldIn(WPARAM wParam) {
    return (LOWORD(wParam) & MK_SHIFT) != 0;
}
inline const RECT& RectFrom(LPARAM lParam) {
    return *reinterpret_cast<const RECT*>(lParam);
}
inline HWND WindowFrom(LPARAM lParam) {
    return reinterpret_cast<HWND>(lParam);
}
inline HDC DeviceContextFrom(WPARAM wParam) {
    return reinterpret_cast<HDC>(wParam);
}
inline UINT SystemCommandFrom(WPARAM wParam) {
    return static_cast<UINT>(wParam & 0xFFF0);
}
inline const CREATESTRUCTA& CreateStructFrom(LPARAM lParam) {
    return *reinterpret_cast<const CREATESTRUCTA*>(lParam);
}
template <class T> LRESULT ResultFrom(T* pointer) {
    return reinterpret_cast<LRESULT>(pointer);
}
} // namespace MessageParams
} // namespace hostprobe
