// The main form at work: blank values when shown, the component's values
// after "Go", the registration field's three pieces, ampersands, labels
// resizing to their text, the keyboard on the button, and the scroll bar.
#include "FormsTestSupport.h"
#include "Unit1.h"

#include "support/NamesInScripts.h"

#include <gtest/gtest.h>

#include <functional>

using namespace hostprobe;

namespace {
// Ties a label to the component value it must show. Label only names the row in failure messages.
struct ValueRow {
    const char* Label;
    std::function<TLabel*(const TForm1&)> Field;
    std::function<Text(const THostprobe&)> Value;
};

// The expected values come from the form's own component and not from constants, so the rows hold
// on whatever machine runs the tests. The lblReg row joins its three pieces just as the label must
// show them.
const ValueRow kValueRows[] = {
    {"lblComputer", [](auto& f) { return f.lblComputer; },
     [](auto& h) { return h.ComputerName(); }},
    {"lblUser", [](auto& f) { return f.lblUser; }, [](auto& h) { return h.UserName(); }},
    {"lblWinDir", [](auto& f) { return f.lblWinDir; }, [](auto& h) { return h.WinDir(); }},
    {"lblSysDir", [](auto& f) { return f.lblSysDir; }, [](auto& h) { return h.SysDir(); }},
    {"lblReg", [](auto& f) { return f.lblReg; },
     [](auto& h) { return h.RegOwner() + ", " + h.RegCompany(); }},
    {"lblVersion", [](auto& f) { return f.lblVersion; }, [](auto& h) { return h.OSVersion(); }},
    {"lblPlatform", [](auto& f) { return f.lblPlatform; }, [](auto& h) { return h.OSPlatform(); }},
};

void PressGo(TForm1& form) {
    // SendMessageA returns only after the button has handled the click. ProcessMessages then
    // dispatches whatever the click left in the queue, so callers can read the labels at once.
    SendMessageA(form.btnGo->Handle(), BM_CLICK, 0, 0);
    ProcessMessages();
}

// A form shown as the application shows it.
class ShownMainForm : public ::testing::Test {
protected:
    // googletest builds a new fixture for each test, so each one starts with a freshly read form
    // on which Go has not been pressed.
    void SetUp() override {
        Form = ReadForm<TForm1>();
        Form->Show();
        ProcessMessages();
    }
    std::unique_ptr<TForm1> Form;
};

TEST_F(ShownMainForm, ValueFieldsAreBlankAndOneBlankInSize) {
    EXPECT_TRUE(IsWindowVisible(Form->Handle()));
    const SIZE blank = DrawnTextSize(Form->FontHandle(), " ");
    for (const ValueRow& row : kValueRows) {
        SCOPED_TRACE(row.Label);
        const HWND label = row.Field(*Form)->Handle();
        // The window text is truly empty, while the size checked below is that of one blank: a
        // blank field still has a width and a height.
        EXPECT_EQ("", WindowText(label));
        const RECT rect = RectInParent(label);
        EXPECT_EQ(blank.cx, rect.right - rect.left);
        EXPECT_EQ(blank.cy, rect.bottom - rect.top);
    }
}

TEST_F(ShownMainForm, GoFillsTheValuesTheComponentHolds) {
    PressGo(*Form);
    for (const ValueRow& row : kValueRows) {
        SCOPED_TRACE(row.Label);
        const Text expected = row.Value(*Form->hostprobe);
        const HWND label = row.Field(*Form)->Handle();
        EXPECT_EQ(expected, WindowText(label));
        const RECT rect = RectInParent(label);
        EXPECT_EQ(DrawnTextSize(Form->FontHandle(), expected).cx, rect.right - rect.left);
    }
    // The loop would also pass if component and label were both empty, so these two values must
    // hold some text.
    EXPECT_NE("", WindowText(Form->lblComputer->Handle()));
    EXPECT_NE("", WindowText(Form->lblSysDir->Handle()));
}

// A second press must replace the texts: a handler that appended to the captions would pass the
// test above but fail here.
TEST_F(ShownMainForm, PressingGoAgainShowsTheSameValues) {
    PressGo(*Form);
    std::vector<Text> first;
    for (const ValueRow& row : kValueRows)
        first.push_back(WindowText(row.Field(*Form)->Handle()));
    PressGo(*Form);
    for (size_t i = 0; i < std::size(kValueRows); ++i) {
        SCOPED_TRACE(kValueRows[i].Label);
        EXPECT_EQ(first[i], WindowText(kValueRows[i].Field(*Form)->Handle()));
    }
}

TEST_F(ShownMainForm, TheButtonHasTheFocus) {
    // GetFocus reports only windows of the calling thread's queue, which suffices because the form
    // was created on this thread.
    EXPECT_EQ(Form->btnGo->Handle(), GetFocus());
}

TEST(MainFormRegistration, FieldShowsOwnerCommaBlankAndCompany) {
    struct Row {
        const char* Owner;
        const char* Company;
        const char* Expected;
    } const rows[] = {
        {"", "", ", "},
        {"Ann Smith", "", "Ann Smith, "},
        {"", "Acme Ltd", ", Acme Ltd"},
        {"Ann Smith", "Acme Ltd", "Ann Smith, Acme Ltd"},
        {"Smith & Sons", "A&B", "Smith & Sons, A&B"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Text("owner '") + row.Owner + "', company '" + row.Company + "'");
        const std::unique_ptr<TForm1> form = ReadFormRegisteredTo<TForm1>(row.Owner, row.Company);
        form->Show();
        PressGo(*form);
        const HWND label = form->lblReg->Handle();
        // The window keeps the ampersands; drawing processes them.
        EXPECT_EQ(row.Expected, WindowText(label));
        const RECT rect = RectInParent(label);
        EXPECT_EQ(DrawnTextSize(form->FontHandle(), row.Expected).cx, rect.right - rect.left);
    }
}

// This program's code page is UTF-8, so the registry gives names in any
// script as UTF-8 text; the label shows them whole and takes their size.
TEST(MainFormRegistration, NamesInEveryScriptAppearWholeAndSizeTheLabel) {
    for (const NameInScripts& row : kNamesInScripts) {
        SCOPED_TRACE(row.script);
        const std::unique_ptr<TForm1> form =
            ReadFormRegisteredTo<TForm1>(Utf8Of(row.owner), Utf8Of(row.organization));
        // Checking the component before the label shows whether a name was lost on reading or only
        // on display.
        EXPECT_EQ(Utf8Of(row.owner), form->hostprobe->RegOwner());
        EXPECT_EQ(Utf8Of(row.organization), form->hostprobe->RegCompany());
        PressGo(*form);
        const std::wstring expected = std::wstring(row.owner) + L", " + row.organization;
        const HWND label = form->lblReg->Handle();
        EXPECT_EQ(expected, WindowTextW(label));
        const RECT rect = RectInParent(label);
        // The wide overload is needed here, since DrawTextA would read the UTF-8 bytes in the
        // font's code page and measure other characters.
        const SIZE text = DrawnTextSize(form->FontHandle(), expected);
        EXPECT_EQ(text.cx, rect.right - rect.left);
        EXPECT_EQ(text.cy, rect.bottom - rect.top);
    }
}

TEST(MainFormRegistration, SingleAmpersandIsNotDrawnButDoubleOneIs) {
    const std::unique_ptr<TForm1> form = ReadFormRegisteredTo<TForm1>("Smith & Sons", "");
    PressGo(*form);
    const RECT rect = RectInParent(form->lblReg->Handle());
    // "Smith & Sons, " drawn with ampersand processing is "Smith  Sons, " with
    // the blank after "&" underlined: narrower than the text taken literally.
    const LONG width = rect.right - rect.left;
    // Passing false measures both strings literally. The expected one has two blanks where the
    // ampersand stood, 13 characters against 14, so the width must equal the first and stay below
    // the second.
    EXPECT_EQ(DrawnTextSize(form->FontHandle(), "Smith  Sons, ", false).cx, width);
    EXPECT_LT(width, DrawnTextSize(form->FontHandle(), "Smith & Sons, ", false).cx);
}

TEST(LabelCaption, LabelResizesToEachNewTextKeepingLeftAndTop) {
    auto form = ReadForm<TForm1>();
    TLabel* label = form->lblWinDir;
    const RECT before = RectInParent(label->Handle());
    struct Row {
        const char* Name;
        Text Caption;
    } const rows[] = {
        {"empty", ""},
        {"word", "Go"},
        {"tab", "A\tB"},
        {"double ampersand", "Owner && Company"},
        {"two lines", "first\nsecond line"},
        {"long path", "C:\\windows\\system32\\drivers\\etc"},
    };
    // One label goes through all the rows, so it has to shrink as well as grow: "Go" follows the
    // empty caption, and the two-line text makes it higher before the path makes it one line
    // again.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        label->SetCaption(row.Caption);
        EXPECT_EQ(row.Caption, WindowText(label->Handle()));
        const RECT rect = RectInParent(label->Handle());
        // Ampersands are processed here as in the label: "Owner && Company" stays whole as window
        // text but is measured with a single "&". The empty row is measured as one blank.
        const SIZE text = DrawnTextSize(form->FontHandle(), row.Caption);
        EXPECT_EQ(before.left, rect.left);
        EXPECT_EQ(before.top, rect.top);
        EXPECT_EQ(text.cx, rect.right - rect.left);
        EXPECT_EQ(text.cy, rect.bottom - rect.top);
    }
    // A tab is expanded: wider than the two letters side by side.
    label->SetCaption("A\tB");
    const RECT tabbed = RectInParent(label->Handle());
    EXPECT_GT(tabbed.right - tabbed.left, DrawnTextSize(form->FontHandle(), "AB").cx);
}

TEST(LabelCaption, SettingTheSameTextChangesNothing) {
    auto form = ReadForm<TForm1>();
    TLabel* label = form->lblUser;
    label->SetCaption("Some user");
    // Squeeze the window behind the label's back; the same caption again must
    // not measure and resize it.
    SetWindowPos(label->Handle(), nullptr, 0, 0, 3, 3, SWP_NOMOVE | SWP_NOZORDER);
    label->SetCaption("Some user");
    RECT rect = RectInParent(label->Handle());
    EXPECT_EQ(3, rect.right - rect.left);
    // A different caption must measure again, which shows that the 3 pixels above came from the
    // unchanged text and not from a label that had stopped resizing.
    label->SetCaption("Another user");
    rect = RectInParent(label->Handle());
    EXPECT_EQ(DrawnTextSize(form->FontHandle(), "Another user").cx, rect.right - rect.left);
}

TEST(MainFormKeyboard, SpaceAndPlainEnterPressGoOtherKeysDoNot) {
    struct Row {
        const char* Name;
        WPARAM Key;
        bool Shift, Control, Alt;
        bool Presses;
    } const rows[] = {
        {"Enter", VK_RETURN, false, false, false, true},
        {"Space", VK_SPACE, false, false, false, true},
        {"Escape", VK_ESCAPE, false, false, false, false},
        {"Shift+Enter", VK_RETURN, true, false, false, false},
        {"Ctrl+Enter", VK_RETURN, false, true, false, false},
        {"Alt+Enter", VK_RETURN, false, false, true, false},
        {"letter G", 'G', false, false, false, false},
    };
    auto form = ReadForm<TForm1>();
    form->Show();
    ProcessMessages();
    const HWND button = form->btnGo->Handle();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        // All rows share one form, so the value left by an earlier press has to go first. The
        // assertion below stops the test if it does not, because old text would look like a new
        // press.
        form->FormShow(nullptr); // blank again: a press shows in lblReg
        ASSERT_EQ("", WindowText(form->lblReg->Handle()));
        {
            // The modifiers must last until the queue is empty, since a handler may ask for them
            // at any point up to then. The block's end restores the earlier state before the next
            // row.
            TScopedKeyboardState modifiers(row.Shift, row.Control, row.Alt);
            const UINT scan = MapVirtualKeyA(static_cast<UINT>(row.Key), 0);
            // Bits 0 to 15 hold the repeat count, 1, and the scan code starts at bit 16: Enter,
            // with scan code 0x1C, gives 0x1C0001. The release also sets bit 30, key was down
            // before, and bit 31, key is going up.
            const LPARAM down = 1 | (static_cast<LPARAM>(scan) << 16);
            const LPARAM up = down | (1L << 30) | (1L << 31);
            SendMessageA(button, WM_KEYDOWN, row.Key, down);
            // The release matters as much as the press: a Windows button takes Space as a click
            // only when the key comes up.
            SendMessageA(button, WM_KEYUP, row.Key, up);
            ProcessMessages();
        }
        EXPECT_EQ(row.Presses, WindowText(form->lblReg->Handle()) != "");
    }
}

TEST(MainFormScrolling, TextPastTheClientAreaBringsTheHorizontalScrollBar) {
    struct Row {
        const char* Name;
        Text Caption;
        bool HorizontalBar;
    } const rows[] = {
        {"short value", "C:\\windows", false},
        {"value too wide", Text(120, 'W'), true},
        {"short again", "C:\\windows\\system32", false},
    };
    auto form = ReadForm<TForm1>();
    form->Show();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        form->lblSysDir->SetCaption(row.Caption);
        ProcessMessages();
        EXPECT_EQ(row.HorizontalBar, (WindowStyle(form->Handle()) & WS_HSCROLL) != 0);
        // The horizontal bar takes its height from the client area, and that loss must not bring a
        // vertical bar as well.
        EXPECT_FALSE(WindowStyle(form->Handle()) & WS_VSCROLL);
    }
}

TEST(MainFormScrolling, MakingTheWindowSmallerBringsTheVerticalScrollBar) {
    auto form = ReadForm<TForm1>();
    form->Show();
    EXPECT_FALSE(WindowStyle(form->Handle()) & WS_VSCROLL);
    // The width stays at the designed 453, so only the height changes. At 120 the window ends
    // above the lowest labels, which are designed at a top of 228.
    SetWindowPos(form->Handle(), nullptr, 0, 0, 453, 120, SWP_NOMOVE | SWP_NOZORDER);
    ProcessMessages();
    EXPECT_TRUE(WindowStyle(form->Handle()) & WS_VSCROLL);
    // Back at the designed height of 291 everything fits, so the bar must go again.
    SetWindowPos(form->Handle(), nullptr, 0, 0, 453, 291, SWP_NOMOVE | SWP_NOZORDER);
    ProcessMessages();
    EXPECT_FALSE(WindowStyle(form->Handle()) & WS_VSCROLL);
}
} // namespace
