// Scrolling a form that shows scroll bars: the scroll bars' requests, and the
// mouse wheel (turned, turned with Shift held, tilted) by the system's wheel
// setting, sent to the button, which hands it to the form (the program test
// sends it to the focused button of a shown form); and a control that takes
// the focus is scrolled just into view. A form without a scroll bar that way
// ignores the wheel.
#include "FormsTestSupport.h"
#include "TextHeight.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <vector>

using namespace hostprobe;

namespace {
// A wheel setting of the system's (SPI_SETWHEELSCROLLLINES or ...CHARS), put
// back when it goes.
class ScopedWheelSetting {
public:
    ScopedWheelSetting(UINT get, UINT set, UINT value) : FSet(set) {
        SystemParametersInfoA(get, 0, &FPrevious, 0);
        SystemParametersInfoA(set, value, nullptr, 0);
    }
    ~ScopedWheelSetting() { SystemParametersInfoA(FSet, FPrevious, nullptr, 0); }
    ScopedWheelSetting(const ScopedWheelSetting&) = delete;
    ScopedWheelSetting& operator=(const ScopedWheelSetting&) = delete;

private:
    UINT FSet;
    UINT FPrevious = 3;
};

// Sends the wheel message to `window`, with the pointer on it, as Windows does.
void TurnWheel(HWND window, UINT message, WORD keys, int delta) {
    RECT rect;
    GetWindowRect(window, &rect);
    SendMessageA(window, message, MAKEWPARAM(keys, static_cast<WORD>(delta)),
                 MAKELPARAM((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
}

// The furthest the bar scrolls to, as it reports it.
int ScrollLimit(HWND window, int bar) {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    GetScrollInfo(window, bar, &info);
    return info.nMax - static_cast<int>(info.nPage) + 1;
}

int ClientExtent(HWND window, int bar) {
    RECT client;
    GetClientRect(window, &client);
    return bar == SB_HORZ ? client.right : client.bottom;
}

// The main form in a window small enough for both scroll bars; shown, with
// the focus on its button, or left hidden, which is quicker.
std::unique_ptr<TForm1> SmallMainForm(bool shown) {
    auto form = ReadForm<TForm1>();
    if (shown)
        form->Show();
    SetWindowPos(form->Handle(), nullptr, 0, 0, 160, 120, SWP_NOMOVE | SWP_NOZORDER);
    ProcessMessages();
    return form;
}

TEST(FormWheel, ScrollsByTheSystemsSettingTowardsWhereItTurns) {
    constexpr int kPage = -1; // a row that moves a page, not lines
    struct Row {
        const char* Name;
        UINT Message;
        WORD Keys;
        std::vector<int> Deltas; // sent in turn
        UINT Setting;            // lines a notch (WHEEL_PAGESCROLL: a page), or characters a tilt
        int Bar;
        int Moved; // lines towards the end, or kPage
    } const rows[] = {
        {"a notch down at 3 lines", WM_MOUSEWHEEL, 0, {-WHEEL_DELTA}, 3, SB_VERT, 3},
        {"a notch down at 1 line", WM_MOUSEWHEEL, 0, {-WHEEL_DELTA}, 1, SB_VERT, 1},
        {"thirds of a notch add up", WM_MOUSEWHEEL, 0, {-40, -40, -40}, 1, SB_VERT, 1},
        {"two thirds of a notch are no line yet", WM_MOUSEWHEEL, 0, {-80}, 1, SB_VERT, 0},
        {"turning back drops the part turned", WM_MOUSEWHEEL, 0, {-100, 10, -40}, 1, SB_VERT, 0},
        {"a notch at a page a notch",
         WM_MOUSEWHEEL,
         0,
         {-WHEEL_DELTA},
         WHEEL_PAGESCROLL,
         SB_VERT,
         kPage},
        {"two notches down and two back",
         WM_MOUSEWHEEL,
         0,
         {-WHEEL_DELTA, -WHEEL_DELTA, WHEEL_DELTA, WHEEL_DELTA},
         3,
         SB_VERT,
         0},
        {"a notch up at the top", WM_MOUSEWHEEL, 0, {WHEEL_DELTA}, 3, SB_VERT, 0},
        {"wheel scrolling turned off", WM_MOUSEWHEEL, 0, {-WHEEL_DELTA}, 0, SB_VERT, 0},
        {"Shift and a notch down go right", WM_MOUSEWHEEL, MK_SHIFT, {-WHEEL_DELTA}, 3, SB_HORZ, 3},
        {"tilted right", WM_MOUSEHWHEEL, 0, {WHEEL_DELTA}, 2, SB_HORZ, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const UINT get =
            row.Message == WM_MOUSEHWHEEL ? SPI_GETWHEELSCROLLCHARS : SPI_GETWHEELSCROLLLINES;
        const UINT set =
            row.Message == WM_MOUSEHWHEEL ? SPI_SETWHEELSCROLLCHARS : SPI_SETWHEELSCROLLLINES;
        const ScopedWheelSetting setting(get, set, row.Setting);
        const auto form = SmallMainForm(false);
        const HWND window = form->Handle();
        ASSERT_TRUE(WindowStyle(window) & WS_VSCROLL);
        ASSERT_TRUE(WindowStyle(window) & WS_HSCROLL);
        const HWND button = form->btnGo->Handle();
        const RECT before = RectInParent(button);

        for (const int delta : row.Deltas)
            TurnWheel(button, row.Message, row.Keys, delta);

        // A line is a line of the form's text.
        const int line = MeasureTextHeight(form->FontHandle(), "0");
        const int wanted = row.Moved == kPage ? ClientExtent(window, row.Bar) : row.Moved * line;
        const int expected = std::min(wanted, ScrollLimit(window, row.Bar));
        const int other = row.Bar == SB_HORZ ? SB_VERT : SB_HORZ;
        EXPECT_EQ(expected, GetScrollPos(window, row.Bar));
        EXPECT_EQ(0, GetScrollPos(window, other));
        const RECT after = RectInParent(button);
        EXPECT_EQ(row.Bar == SB_HORZ ? expected : 0, before.left - after.left);
        EXPECT_EQ(row.Bar == SB_VERT ? expected : 0, before.top - after.top);
    }
}

TEST(FormWheel, AFormWithoutAScrollBarThatWayIgnoresIt) {
    struct Turn {
        UINT Message;
        WORD Keys;
        int Delta;
    };
    struct Row {
        const char* Name;
        Text WideValue; // the text of a value label
        bool ToTheButton;
        std::vector<Turn> Turns;
    } const rows[] = {
        {"no scroll bar, at the button",
         "",
         true,
         {{WM_MOUSEWHEEL, 0, -WHEEL_DELTA},
          {WM_MOUSEWHEEL, MK_SHIFT, -WHEEL_DELTA},
          {WM_MOUSEHWHEEL, 0, WHEEL_DELTA}}},
        {"no scroll bar, at the form", "", false, {{WM_MOUSEWHEEL, 0, -WHEEL_DELTA}}},
        {"a horizontal bar only, turned", Text(120, 'W'), true, {{WM_MOUSEWHEEL, 0, -WHEEL_DELTA}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        auto form = ReadForm<TForm1>();
        form->Show();
        form->lblSysDir->SetCaption(row.WideValue);
        ProcessMessages();
        ASSERT_FALSE(WindowStyle(form->Handle()) & WS_VSCROLL);
        ASSERT_EQ(!row.WideValue.empty(), (WindowStyle(form->Handle()) & WS_HSCROLL) != 0);
        std::vector<RECT> before;
        for (const TControl* control : form->Controls())
            before.push_back(RectInParent(control->Handle()));
        for (const Turn& turn : row.Turns)
            TurnWheel(row.ToTheButton ? GetFocus() : form->Handle(), turn.Message, turn.Keys,
                      turn.Delta);
        for (size_t i = 0; i < before.size(); ++i) {
            SCOPED_TRACE(form->Controls()[i]->Name());
            const RECT after = RectInParent(form->Controls()[i]->Handle());
            EXPECT_EQ(before[i].left, after.left);
            EXPECT_EQ(before[i].top, after.top);
        }
    }
}

// The scroll bar's own requests: an arrow moves a line of the form's text,
// the track a page, and the ends go to the ends.
TEST(FormScrollBar, ArrowsMoveALineTheTrackAPage) {
    constexpr int kPage = -1, kEnd = -2;
    struct Row {
        const char* Name;
        std::vector<WORD> Requests;
        int Moved; // lines, kPage or kEnd
    } const rows[] = {
        {"the down arrow", {SB_LINEDOWN}, 1},
        {"down twice and up once", {SB_LINEDOWN, SB_LINEDOWN, SB_LINEUP}, 1},
        {"the up arrow at the top", {SB_LINEUP}, 0},
        {"the track below the thumb", {SB_PAGEDOWN}, kPage},
        {"the bottom", {SB_BOTTOM}, kEnd},
        {"the bottom, then the top", {SB_BOTTOM, SB_TOP}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const auto form = SmallMainForm(false);
        const HWND window = form->Handle();
        for (const WORD request : row.Requests)
            SendMessageA(window, WM_VSCROLL, request, 0);
        const int limit = ScrollLimit(window, SB_VERT);
        const int line = MeasureTextHeight(form->FontHandle(), "0");
        const int wanted = row.Moved == kEnd    ? limit
                           : row.Moved == kPage ? ClientExtent(window, SB_VERT)
                                                : row.Moved * line;
        EXPECT_EQ(std::min(wanted, limit), GetScrollPos(window, SB_VERT));
        EXPECT_EQ(form->btnGo->Top() - GetScrollPos(window, SB_VERT),
                  RectInParent(form->btnGo->Handle()).top);
    }
}

// The form scrolled to its far corner has the focused button out of sight;
// another window takes the activation, and when the form has it again the
// button is scrolled back just far enough: to the client area's top left.
TEST(FormFocusInView, TheFocusedButtonComesBackWhenTheWindowIsActivatedAgain) {
    const auto form = SmallMainForm(true);
    const HWND window = form->Handle();
    const HWND button = form->btnGo->Handle();
    SendMessageA(window, WM_VSCROLL, SB_BOTTOM, 0);
    SendMessageA(window, WM_HSCROLL, SB_BOTTOM, 0);
    ASSERT_LE(RectInParent(button).bottom, 0) << "the button is out of sight";
    ASSERT_EQ(button, GetFocus());

    const HWND other =
        CreateWindowExA(0, "Static", "another window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500, 500,
                        200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, other);
    SetActiveWindow(other);
    ProcessMessages();
    EXPECT_NE(button, GetFocus());
    SetActiveWindow(window);
    ProcessMessages();
    DestroyWindow(other);

    EXPECT_EQ(button, GetFocus());
    const RECT rect = RectInParent(button);
    EXPECT_EQ(0, rect.left);
    EXPECT_EQ(0, rect.top);
    EXPECT_EQ(form->btnGo->Left(), GetScrollPos(window, SB_HORZ));
    EXPECT_EQ(form->btnGo->Top(), GetScrollPos(window, SB_VERT));
}

// The focus taken away, the form scrolled to its top and the focus given to
// the button again, wherever the button is: below the client area, the form
// scrolls until its bottom edge is the client area's; within it, nothing
// moves; taller than the client area, its top comes to the client area's top.
TEST(FormFocusInView, AControlTakingTheFocusIsScrolledJustIntoView) {
    constexpr int kBottomInView = -1; // until the button's bottom is the client area's
    struct Row {
        const char* Name;
        int ButtonTop;
        int ButtonHeight;
        int ScrolledTo;
    } const rows[] = {
        {"below the client area", 400, 25, kBottomInView},
        {"within it", 20, 25, 0},
        {"taller than the client area: its top", 300, 400, 300},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        TSuppliedLayoutForm::Layout =
            "object F: TSuppliedLayoutForm\n  Width = 300\n  Height = 200\n"
            "  object a: TLabel\n    Top = 500\n    Caption = 'end'\n  end\n"
            "  object btn: TButton\n    Top = " +
            std::to_string(row.ButtonTop) + "\n    Height = " + std::to_string(row.ButtonHeight) +
            "\n  end\nend\n";
        auto form = ReadForm<TSuppliedLayoutForm>();
        form->Show();
        ProcessMessages();
        const HWND window = form->Handle();
        ASSERT_TRUE(WindowStyle(window) & WS_VSCROLL);
        SetFocus(nullptr);
        SendMessageA(window, WM_VSCROLL, SB_TOP, 0);
        ASSERT_EQ(0, GetScrollPos(window, SB_VERT));
        SetFocus(form->btn->Handle());
        ProcessMessages();
        const int client = ClientExtent(window, SB_VERT);
        const int expected = row.ScrolledTo != kBottomInView
                                 ? row.ScrolledTo
                                 : row.ButtonTop + row.ButtonHeight - client;
        EXPECT_EQ(expected, GetScrollPos(window, SB_VERT));
        EXPECT_EQ(row.ButtonTop - expected, RectInParent(form->btn->Handle()).top);
    }
}
} // namespace
