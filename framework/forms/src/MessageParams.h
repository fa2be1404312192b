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
