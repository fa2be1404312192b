/*
 * Starts the class library for the whole test program and gives the form tests their window
 * queries, text measurements and keyboard state. The measuring functions let GDI work out a size
 * on a screen device context, so a test can hold a label's rectangle from RectInParent against
 * what the same font and text need.
 */
#include "FormsTestSupport.h"

#include "GdiHandles.h"

#include <hostprobe/WindowedProgram.h>

#include <gtest/gtest.h>

using namespace hostprobe;

namespace {
// The class library's modules, started once for the whole test program as the
// program's start-up starts them, and finalised at its end.
class TClassLibraryEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        InitializeModules(
            WindowedProgramModules({{"Hostprobe", nullptr, nullptr}, {"Unit1", nullptr, nullptr}}));
    }
    void TearDown() override {
        RunExitProcs();
        FinalizeModules();
    }
};

// Initialising this constant registers the environment before RUN_ALL_TESTS runs. googletest owns
// the object from then on and deletes it itself.
const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new TClassLibraryEnvironment);
} // namespace

// One text shared by all forms of this class. It keeps its value from test to test, so set it
// before reading a form.
Text TSuppliedLayoutForm::Layout;

std::vector<TPublishedField> TSuppliedLayoutForm::PublishedFields() const {
    return {
        PublishedField("a", &TSuppliedLayoutForm::a), PublishedField("b", &TSuppliedLayoutForm::b),
        PublishedField("c", &TSuppliedLayoutForm::c), PublishedField("d", &TSuppliedLayoutForm::d),
        PublishedField("btn", &TSuppliedLayoutForm::btn)};
}

void ProcessMessages() {
    MSG message;
    // PeekMessageA returns zero on an empty queue, so the loop ends where GetMessage would wait.
    // Without PM_REMOVE the same message could come back again and again.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
}

Text WindowText(HWND window) {
    char text[1024] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::wstring WindowTextW(HWND window) {
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    // The buffer has room for the terminating null, which the returned count leaves out: "Go"
    // gives length 2, a buffer of 3 and a final size of 2.
    text.resize(static_cast<size_t>(GetWindowTextW(window, text.data(), length + 1)));
    return text;
}

Text WindowClassName(HWND window) {
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

RECT RectInParent(HWND window) {
    RECT rect;
    GetWindowRect(window, &rect);
    // The RECT is passed as two points, so both corners are converted from screen coordinates.
    MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

LONG WindowStyle(HWND window) {
    return GetWindowLongA(window, GWL_STYLE);
}

SIZE DrawnTextSize(HFONT font, const Text& text, bool processAmpersands) {
    TScreenDC dc;
    TSelectedObject selected(dc.Get(), font);
    RECT rect = {0, 0, 0, 0};
    // Empty text is measured as one blank, the size the tests expect of a label without text.
    const Text measured = text.empty() ? Text(" ") : text;
    DrawTextA(dc.Get(), measured.c_str(), static_cast<int>(measured.size()), &rect,
              DT_CALCRECT | DT_EXPANDTABS | (processAmpersands ? 0 : DT_NOPREFIX));
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

SIZE DrawnTextSize(HFONT font, const std::wstring& text) {
    TScreenDC dc;
    TSelectedObject selected(dc.Get(), font);
    RECT rect = {0, 0, 0, 0};
    const std::wstring measured = text.empty() ? std::wstring(L" ") : text;
    DrawTextW(dc.Get(), measured.c_str(), static_cast<int>(measured.size()), &rect,
              DT_CALCRECT | DT_EXPANDTABS);
    return SIZE{rect.right - rect.left, rect.bottom - rect.top};
}

TScopedKeyboardState::TScopedKeyboardState(bool shift, bool control, bool alt) {
    GetKeyboardState(FPrevious);
    BYTE state[256];
    std::copy(std::begin(FPrevious), std::end(FPrevious), std::begin(state));
    // The high bit, 0x80, marks a key as down. The other keys keep the state copied above.
    const auto set = [&state](int key, bool down) { state[key] = down ? 0x80 : 0; };
    set(VK_SHIFT, shift);
    set(VK_LSHIFT, shift);
    set(VK_CONTROL, control);
    set(VK_LCONTROL, control);
    set(VK_MENU, alt);
    set(VK_LMENU, alt);
    SetKeyboardState(state);
}

TScopedKeyboardState::~TScopedKeyboardState() {
    SetKeyboardState(FPrevious);
}
