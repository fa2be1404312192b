// The program on a screen of 144 pixels per inch, where its font and layout
// grow while the window keeps its designed size, so the rows reach past it:
// the wheel, sent where Windows sends it (to the focused button), scrolls the
// form by the system's setting and back; a window large enough for every row
// ignores the wheel; and the focused button comes back into view when the
// window is activated again. Wine keeps scroll positions in the program's own
// process, so the tests read them off the places of the child windows.
#include "DemoDriver.h"
#include "KeyboardInput.h"
#include "MainFormView.h"

#include "support/ScreenScale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

using namespace demo_driver;

namespace {

constexpr int kScaledPixelsPerInch = 144;

// The top left corner of each child window, in the form's client area.
std::vector<POINT> childPlaces(HWND form) {
    std::vector<POINT> places;
    for (HWND child : childWindows(form)) {
        RECT rect;
        GetWindowRect(child, &rect);
        MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
        places.push_back({rect.left, rect.top});
    }
    return places;
}

RECT rectInForm(HWND form, HWND child) {
    RECT rect;
    GetWindowRect(child, &rect);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// How far below the client area the lowest child reaches: as far as the
// form scrolls down.
int verticalScrollLimit(HWND form) {
    LONG bottom = 0;
    for (HWND child : childWindows(form))
        bottom = std::max(bottom, rectInForm(form, child).bottom);
    RECT client;
    GetClientRect(form, &client);
    return std::max<LONG>(0, bottom - client.bottom);
}

// A line of the form's text at this scale: the height of "0" in its font,
// "MS Sans Serif" with its height of 11 pixels at 96 pixels per inch scaled.
int lineHeight() {
    const HFONT font =
        CreateFontA(MulDiv(-11, kScaledPixelsPerInch, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                    DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                    DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
    const HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    SIZE zero = {0, 0};
    GetTextExtentPoint32A(dc, "0", 1, &zero);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    return zero.cy;
}

void turnWheel(HWND window, UINT message, WORD keys, int delta) {
    RECT rect;
    GetWindowRect(window, &rect);
    ASSERT_TRUE(
        sendMessage(window, message, MAKEWPARAM(keys, static_cast<WORD>(delta)),
                    MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2)));
}

// The program started on a screen of 144 pixels per inch; the setting is put
// back once it shows, for it is read when a process starts.
class ScaledProgram : public ::testing::Test {
protected:
    void SetUp() override {
        {
            const ScopedLogPixels scale(kScaledPixelsPerInch);
            program_.emplace();
        }
        form_ = program_->form();
        ASSERT_NE(form_, nullptr) << "the main form never became visible";
        ASSERT_TRUE(GetWindowLongA(form_, GWL_STYLE) & WS_VSCROLL) << "the rows reach past it";
        button_ = goButton(form_);
        ASSERT_EQ(focusedWindowOf(form_), button_);
    }

    std::optional<ShownDemo> program_;
    HWND form_ = nullptr;
    HWND button_ = nullptr;
};

TEST_F(ScaledProgram, WheelOnTheFocusedButtonScrollsDownAndBackByTheSystemsSetting) {
    UINT lines = 3;
    SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
    RECT client;
    GetClientRect(form_, &client);
    const int notch =
        lines == WHEEL_PAGESCROLL ? client.bottom : static_cast<int>(lines) * lineHeight();
    const int limit = verticalScrollLimit(form_);
    const std::vector<POINT> unscrolled = childPlaces(form_);

    struct Step {
        const char* name;
        int delta;
    } const steps[] = {
        {"a notch down", -WHEEL_DELTA},
        {"another notch down", -WHEEL_DELTA},
        {"a notch back up", WHEEL_DELTA},
        {"another notch back up", WHEEL_DELTA},
    };
    int scrolled = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        turnWheel(button_, WM_MOUSEWHEEL, 0, step.delta);
        // Turned towards the user, the wheel scrolls down, as far as there is content.
        scrolled = std::clamp(scrolled - step.delta / WHEEL_DELTA * notch, 0, limit);
        const std::vector<POINT> places = childPlaces(form_);
        ASSERT_EQ(places.size(), unscrolled.size());
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].x, unscrolled[i].x);
            EXPECT_EQ(places[i].y, unscrolled[i].y - scrolled);
        }
    }
    EXPECT_GT(limit, notch) << "two notches down reach further than one";
}

TEST_F(ScaledProgram, AWindowLargeEnoughForEveryRowIgnoresTheWheel) {
    SetWindowPos(form_, nullptr, 0, 0, 1000, 800, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    ASSERT_TRUE(WaitUntil(
        [&] { return (GetWindowLongA(form_, GWL_STYLE) & (WS_VSCROLL | WS_HSCROLL)) == 0; }));
    const std::vector<POINT> before = childPlaces(form_);
    turnWheel(button_, WM_MOUSEWHEEL, 0, -WHEEL_DELTA);
    turnWheel(button_, WM_MOUSEWHEEL, MK_SHIFT, -WHEEL_DELTA);
    turnWheel(button_, WM_MOUSEHWHEEL, 0, WHEEL_DELTA);
    turnWheel(form_, WM_MOUSEWHEEL, 0, -WHEEL_DELTA);
    const std::vector<POINT> after = childPlaces(form_);
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].x, before[i].x);
        EXPECT_EQ(after[i].y, before[i].y);
    }
}

// Scrolled to its bottom, the form has the focused button out of sight;
// another window takes the activation, and when the form has it again the
// button is scrolled back just far enough: to the client area's top.
TEST_F(ScaledProgram, TheFocusedButtonComesBackIntoViewWhenTheWindowIsActivatedAgain) {
    const LONG left = rectInForm(form_, button_).left;
    ASSERT_TRUE(sendMessage(form_, WM_VSCROLL, SB_BOTTOM));
    ASSERT_LE(rectInForm(form_, button_).bottom, 0) << "the button is out of sight";

    const HWND other =
        CreateWindowExA(0, "Static", "another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 600,
                        200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    SetForegroundWindow(other);
    EXPECT_TRUE(WaitUntil([&] { return focusedWindowOf(form_) != button_; }));
    SetForegroundWindow(form_);
    EXPECT_TRUE(WaitUntil([&] { return focusedWindowOf(form_) == button_; }));
    DestroyWindow(other);

    EXPECT_TRUE(WaitUntil([&] { return rectInForm(form_, button_).top == 0; }))
        << "the button's top is at " << rectInForm(form_, button_).top;
    EXPECT_EQ(rectInForm(form_, button_).left, left);
}

} // namespace
