// The demonstration window written by hand in plain Win32, as a programmer
// would write it without our class library: the benchmark's yardstick.
//
// It does everything the demonstration program does on the way to a visible
// window, and nothing more: the same five queries at start (with the same
// system calls), the same window class settings, caption, position and size,
// the same fourteen labels and the button with the same texts, styles and
// font ("MS Sans Serif", 8 points at the screen's pixels per inch), the layout
// scaled by the measured height of "0" over its design height of 13, labels
// sized to their measured text, the value labels blank when the window first
// shows, the start-up show command honoured, and the same message loop.
// "Go" fills the values as the demonstration does. The start-up benchmark
// checks that both windows look the same before it times them.
#include <windows.h>

#include <cstring>
#include <iterator>

namespace {

const char* const kWindowClass = "HostprobePeer";
const char* const kCaption = "Hostprobe Component Demo Form";
constexpr int kDesignTextHeight = 13;
constexpr int kDesignPixelsPerInch = 96;
constexpr int kDesignFontHeight = -11;
constexpr int kGoId = 100;

struct LabelDesign {
    int Left;
    int Top;
    const char* Caption; // null: a value label, blank when first shown
};

// In the order of the demonstration's child windows, which a screen reader
// reads by: each caption right before its value; the button comes last.
constexpr LabelDesign kLabels[] = {
    {28, 48, "Computer Name"},
    {180, 48, nullptr},
    {28, 76, "User Name"},
    {180, 76, nullptr},
    {28, 104, "Windows Dir"},
    {180, 104, nullptr},
    {28, 136, "Windows System Dir"},
    {180, 136, nullptr},
    {28, 168, "Registered Owner && Company"},
    {180, 168, nullptr},
    {28, 196, "Windows Version"},
    {180, 196, nullptr},
    {28, 228, "Platform"},
    {180, 228, nullptr},
};
// Indices into kLabels of the values "Go" shows.
enum ValueRow {
    Computer = 1,
    User = 3,
    WinDir = 5,
    SysDir = 7,
    Registration = 9,
    Version = 11,
    Platform = 13
};

// The facts, gathered once at start.
struct Facts {
    char ComputerName[16];
    char UserName[50];
    char WinDir[MAX_PATH + 1];
    char SysDir[MAX_PATH + 1];
    char Registration[2 * 256 + 2];
    char Version[160];
    const char* Platform;
};

struct Window {
    HWND Handle = nullptr;
    HFONT Font = nullptr;
    HWND Labels[std::size(kLabels)] = {};
    HWND Go = nullptr;
    WNDPROC ButtonProc = nullptr;
    Facts Values = {};
};

Window gWindow;

void ReadRegistryText(HKEY key, const char* name, char* text, DWORD capacity) {
    DWORD type = 0;
    DWORD size = 0;
    text[0] = '\0';
    if (RegQueryValueExA(key, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || size == 0 ||
        size >= capacity)
        return;
    if (RegQueryValueExA(key, name, nullptr, &type, reinterpret_cast<BYTE*>(text), &size) ==
            ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ))
        text[size] = '\0';
    else
        text[0] = '\0';
}

bool IsWow64() {
    using IsWow64ProcessFn = BOOL(WINAPI*)(HANDLE, PBOOL);
    const HMODULE kernel = GetModuleHandleA("kernel32.dll");
    const auto isWow64Process = reinterpret_cast<IsWow64ProcessFn>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "IsWow64Process")));
    BOOL wow64 = FALSE;
    return isWow64Process && isWow64Process(GetCurrentProcess(), &wow64) && wow64;
}

void GatherFacts(Facts& facts) {
    DWORD size = sizeof facts.ComputerName;
    GetComputerNameA(facts.ComputerName, &size);
    size = sizeof facts.UserName;
    GetUserNameA(facts.UserName, &size);
    GetSystemDirectoryA(facts.SysDir, sizeof facts.SysDir);
    GetWindowsDirectoryA(facts.WinDir, sizeof facts.WinDir);

    OSVERSIONINFOA version = {};
    version.dwOSVersionInfoSize = sizeof version;
    const char* key = "";
    facts.Platform = "";
    if (GetVersionExA(&version)) {
        wsprintfA(facts.Version, "%d.%d (%d.%s)", static_cast<int>(version.dwMajorVersion),
                  static_cast<int>(version.dwMinorVersion),
                  static_cast<int>(version.dwBuildNumber & 0xFFFF), version.szCSDVersion);
        if (version.dwPlatformId == VER_PLATFORM_WIN32s) {
            facts.Platform = "Windows 3.1";
        } else if (version.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS) {
            facts.Platform = "Windows 95";
            key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
        } else if (version.dwPlatformId == VER_PLATFORM_WIN32_NT) {
            facts.Platform = "Windows NT";
            key = "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
        }
    }

    char owner[256] = "";
    char company[256] = "";
    HKEY opened = nullptr;
    const REGSAM access = KEY_READ | (IsWow64() ? KEY_WOW64_64KEY : 0);
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, key, 0, access, &opened) == ERROR_SUCCESS) {
        ReadRegistryText(opened, "RegisteredOwner", owner, sizeof owner);
        ReadRegistryText(opened, "RegisteredOrganization", company, sizeof company);
        RegCloseKey(opened);
    }
    wsprintfA(facts.Registration, "%s, %s", owner, company);
}

// The text's extent as the label draws it: ampersands processed, tabs
// expanded; an empty text measures as one blank.
SIZE MeasureLabel(HDC dc, const char* text) {
    if (!*text)
        text = " ";
    RECT bounds = {0, 0, 0, 0};
    DrawTextA(dc, text, static_cast<int>(std::strlen(text)), &bounds,
              DT_CALCRECT | DT_EXPANDTABS | DT_LEFT);
    return SIZE{bounds.right, bounds.bottom};
}

void SetLabel(HWND label, const char* text) {
    SetWindowTextA(label, text);
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, gWindow.Font);
    const SIZE size = MeasureLabel(dc, text);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowValues() {
    const Facts& facts = gWindow.Values;
    SetLabel(gWindow.Labels[User], facts.UserName);
    SetLabel(gWindow.Labels[Computer], facts.ComputerName);
    SetLabel(gWindow.Labels[WinDir], facts.WinDir);
    SetLabel(gWindow.Labels[SysDir], facts.SysDir);
    SetLabel(gWindow.Labels[Registration], facts.Registration);
    SetLabel(gWindow.Labels[Version], facts.Version);
    SetLabel(gWindow.Labels[Platform], facts.Platform);
}

// Enter without Shift, Ctrl or Alt presses "Go", as Space does.
LRESULT CALLBACK ButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && wParam == VK_RETURN) {
        if (GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_MENU) >= 0)
            ShowValues();
        return 0;
    }
    if (message == WM_CHAR && (wParam == '\r' || wParam == '\n' || wParam == 27))
        return 0;
    return CallWindowProcA(gWindow.ButtonProc, button, message, wParam, lParam);
}

void CreateChildren(HWND window) {
    const HDC dc = GetDC(nullptr);
    const int pixelsPerInch = GetDeviceCaps(dc, LOGPIXELSY);
    gWindow.Font = CreateFontA(MulDiv(kDesignFontHeight, pixelsPerInch, kDesignPixelsPerInch), 0, 0,
                               0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
    const HGDIOBJ previous = SelectObject(dc, gWindow.Font);
    SIZE zero = {0, 0};
    GetTextExtentPoint32A(dc, "0", 1, &zero);
    const int textHeight = zero.cy;
    const auto scale = [textHeight](int value) {
        return MulDiv(value, textHeight, kDesignTextHeight);
    };
    const HINSTANCE instance = GetModuleHandleA(nullptr);
    for (size_t i = 0; i < std::size(kLabels); ++i) {
        const LabelDesign& design = kLabels[i];
        const char* text = design.Caption ? design.Caption : "";
        const SIZE size = MeasureLabel(dc, text);
        const HWND label = CreateWindowExA(
            0, "Static", text, WS_CHILD | WS_VISIBLE | SS_LEFTNOWORDWRAP, scale(design.Left),
            scale(design.Top), size.cx, size.cy, window, nullptr, instance, nullptr);
        SendMessageA(label, WM_SETFONT, reinterpret_cast<WPARAM>(gWindow.Font), FALSE);
        gWindow.Labels[i] = label;
    }
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);

    const int left = scale(8);
    const int top = scale(4);
    gWindow.Go =
        CreateWindowExA(0, "Button", "Go", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, left,
                        top, scale(8 + 75) - left, scale(4 + 25) - top, window,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kGoId)), instance, nullptr);
    SendMessageA(gWindow.Go, WM_SETFONT, reinterpret_cast<WPARAM>(gWindow.Font), FALSE);
    gWindow.ButtonProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(gWindow.Go, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ButtonProc)));
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        CreateChildren(window);
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == kGoId && HIWORD(wParam) == BN_CLICKED)
            ShowValues();
        return 0;
    case WM_CTLCOLORSTATIC: {
        const HDC dc = reinterpret_cast<HDC>(wParam);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam))
            SetFocus(gWindow.Go);
        return 0;
    case WM_SETFOCUS:
        SetFocus(gWindow.Go);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(window, message, wParam, lParam);
    }
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand) {
    GatherFacts(gWindow.Values);

    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_DBLCLKS;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, "MAINICON");
    windowClass.hIconSm = windowClass.hIcon; // the same image serves as the small icon
    windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = kWindowClass;
    if (!RegisterClassExA(&windowClass))
        return 1;
    gWindow.Handle =
        CreateWindowExA(0, kWindowClass, kCaption, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 263, 218,
                        453, 291, nullptr, nullptr, instance, nullptr);
    if (!gWindow.Handle)
        return 1;
    ShowWindow(gWindow.Handle, showCommand);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    DeleteObject(gWindow.Font);
    return 0;
}
