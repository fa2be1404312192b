// The main form as read from its resource TFORM1: the window, its children
// in resource order with their classes and texts, the bound fields, and the
// layout scaled by the measured height of "0" in the form's font.
#include "TextHeight.h"
#include "FormsTestSupport.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <functional>

using namespace hostprobe;

namespace {
// One expected component of the form. Left and Top are design coordinates: a row with a window
// class has them scaled before they meet the real window, a row without one is compared with them
// as they are.
struct ChildRow {
    const char* Name;
    const char* ClassName;
    const char* WindowClass; // null: no window (a non-visual component)
    const char* Text;
    int Left;
    int Top;
    // Returns the published field as a TComponent pointer, so labels, the button and the
    // non-visual component can share one table. The rows' generic lambdas convert from each
    // field's own type.
    std::function<TComponent*(const TForm1&)> Field;
};

// Row i is compared with Components(i), so the order here is part of the expectation: a component
// added to the resource needs its row at the same place. Texts are those the windows hold, which
// is why Label5 has its ampersand doubled.
const ChildRow kChildren[] = {
    {"lblComputer", "TLabel", "Static", "lblComputer", 180, 48,
     [](auto& f) { return f.lblComputer; }},
    {"lblUser", "TLabel", "Static", "lblUser", 180, 76, [](auto& f) { return f.lblUser; }},
    {"lblWinDir", "TLabel", "Static", "lblWinDir", 180, 104, [](auto& f) { return f.lblWinDir; }},
    {"lblSysDir", "TLabel", "Static", "lblSysDir", 180, 136, [](auto& f) { return f.lblSysDir; }},
    {"lblReg", "TLabel", "Static", "lblReg", 180, 168, [](auto& f) { return f.lblReg; }},
    {"lblVersion", "TLabel", "Static", "lblVersion", 180, 196,
     [](auto& f) { return f.lblVersion; }},
    {"lblPlatform", "TLabel", "Static", "lblPlatform", 180, 228,
     [](auto& f) { return f.lblPlatform; }},
    {"Label1", "TLabel", "Static", "Computer Name", 28, 48, [](auto& f) { return f.Label1; }},
    {"Label2", "TLabel", "Static", "User Name", 28, 76, [](auto& f) { return f.Label2; }},
    {"Label3", "TLabel", "Static", "Windows Dir", 28, 104, [](auto& f) { return f.Label3; }},
    {"Label4", "TLabel", "Static", "Windows System Dir", 28, 136, [](auto& f) { return f.Label4; }},
    {"Label5", "TLabel", "Static", "Registered Owner && Company", 28, 168,
     [](auto& f) { return f.Label5; }},
    {"Label6", "TLabel", "Static", "Windows Version", 28, 196, [](auto& f) { return f.Label6; }},
    {"Label7", "TLabel", "Static", "Platform", 28, 228, [](auto& f) { return f.Label7; }},
    {"btnGo", "TButton", "Button", "Go", 8, 4, [](auto& f) { return f.btnGo; }},
    {"hostprobe", "THostprobe", nullptr, nullptr, 136, 4, [](auto& f) { return f.hostprobe; }},
};

// The design's text height; the layout scales by the measured one over it.
constexpr int kDesignTextHeight = 13;

// Taking the height from the form's own font lets the expected places follow the font the machine
// really supplies. With a measured height of 16, a design left of 180 becomes 180 * 16 / 13,
// rounded to 222.
int MeasuredZeroHeight(HFONT font) {
    return MeasureTextHeight(font, "0");
}

// The placement is compared in plain pixels, without the text height scaling that the children's
// places get.
TEST(MainFormLayout, WindowIsPlacedAsDesignedHiddenAndOwnedByTheApplication) {
    auto form = ReadForm<TForm1>();
    const HWND window = form->Handle();
    ASSERT_TRUE(IsWindow(window));

    EXPECT_EQ("Hostprobe Component Demo Form", WindowText(window));
    EXPECT_EQ("TForm1", WindowClassName(window));
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_EQ(263, rect.left);
    EXPECT_EQ(218, rect.top);
    EXPECT_EQ(453, rect.right - rect.left);
    EXPECT_EQ(291, rect.bottom - rect.top);
    // WS_OVERLAPPEDWINDOW is a group of style bits. Masking and comparing with the whole group
    // requires each of them, where a test for non-zero would pass with just one.
    EXPECT_EQ(static_cast<LONG>(WS_OVERLAPPEDWINDOW), WindowStyle(window) & WS_OVERLAPPEDWINDOW);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(Application->Handle(), GetWindow(window, GW_OWNER));
    // A window class may name a system colour in place of a brush, given as the colour's index
    // plus one so that index 0 differs from a null brush.
    EXPECT_EQ(reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1),
              reinterpret_cast<HBRUSH>(GetClassLongPtrA(window, GCLP_HBRBACKGROUND)));
    LOGFONTA font{};
    // GetObjectA returns the number of bytes it filled in, so this must hold before the fields of
    // the structure mean anything.
    ASSERT_EQ(static_cast<int>(sizeof font), GetObjectA(form->FontHandle(), sizeof font, &font));
    // A negative height asks for the character height, a positive one for the cell height, so the
    // sign matters as well as the number.
    EXPECT_EQ(-11, font.lfHeight); // at 96 pixels per inch
    EXPECT_STREQ("MS Sans Serif", font.lfFaceName);
}

TEST(MainFormLayout, ChildrenComeInResourceOrderWithTheirClassesTextsAndFields) {
    auto form = ReadForm<TForm1>();
    // Has to stop the test on failure: the loop below runs to ComponentCount and would read past
    // the end of kChildren if the form had more components than rows.
    ASSERT_EQ(static_cast<int>(std::size(kChildren)), form->ComponentCount());
    const int measured = MeasuredZeroHeight(form->FontHandle());

    for (int i = 0; i < form->ComponentCount(); ++i) {
        const ChildRow& row = kChildren[i];
        SCOPED_TRACE(row.Name);
        TComponent* child = form->Components(i);
        EXPECT_EQ(row.Name, child->Name());
        EXPECT_EQ(row.ClassName, Text(child->ClassName()));
        EXPECT_EQ(child, row.Field(*form)) << "published field bound to the component";

        // Null for a component that is not a control, which is just what a row without a window
        // class expects.
        auto* control = dynamic_cast<TControl*>(child);
        if (!row.WindowClass) {
            EXPECT_EQ(nullptr, control);
            // With no window to look at, the place is read from the component itself, unscaled.
            EXPECT_EQ(row.Left, child->DesignLeft());
            EXPECT_EQ(row.Top, child->DesignTop());
            continue;
        }
        ASSERT_NE(nullptr, control);
        const HWND window = control->Handle();
        ASSERT_TRUE(IsWindow(window));
        EXPECT_EQ(form->Handle(), GetParent(window));
        EXPECT_EQ(row.WindowClass, WindowClassName(window));
        EXPECT_EQ(row.Text, WindowText(window));
        const RECT rect = RectInParent(window);
        // MulDiv rounds to the nearest integer. At a measured height of 16, design place (28, 48)
        // is expected at (34, 59), from 34.46 and 59.08.
        EXPECT_EQ(MulDiv(row.Left, measured, kDesignTextHeight), rect.left);
        EXPECT_EQ(MulDiv(row.Top, measured, kDesignTextHeight), rect.top);
    }
}

// A screen reader's review walks the child windows in order: each caption
// comes right before its value, the button last, as the layout has it; the
// controls are still created, and listed, in the layout's order.
TEST(MainFormLayout, EachCaptionComesRightBeforeItsValueInWindowOrder) {
    auto form = ReadForm<TForm1>();
    Text order;
    // GW_CHILD gives the topmost child and GW_HWNDNEXT the one below it, so this walk follows the
    // Z order, which can differ from the order of creation. The value labels are recognised by
    // their initial texts, which equal their names.
    for (HWND child = GetWindow(form->Handle(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT))
        order += WindowText(child) + "|";
    EXPECT_EQ("Computer Name|lblComputer|User Name|lblUser|Windows Dir|lblWinDir|"
              "Windows System Dir|lblSysDir|Registered Owner && Company|lblReg|"
              "Windows Version|lblVersion|Platform|lblPlatform|Go|",
              order);
    Text created;
    // Controls() lists controls alone, so the non-visual component is absent here although
    // Components() counts it.
    for (const TControl* control : form->Controls())
        created += control->Name() + "|";
    EXPECT_EQ("lblComputer|lblUser|lblWinDir|lblSysDir|lblReg|lblVersion|lblPlatform|"
              "Label1|Label2|Label3|Label4|Label5|Label6|Label7|btnGo|",
              created);
}

TEST(MainFormLayout, ButtonScalesWithTheMeasuredTextHeight) {
    auto form = ReadForm<TForm1>();
    const int measured = MeasuredZeroHeight(form->FontHandle());
    const RECT rect = RectInParent(form->btnGo->Handle());
    EXPECT_EQ(MulDiv(8, measured, kDesignTextHeight), rect.left);
    EXPECT_EQ(MulDiv(4, measured, kDesignTextHeight), rect.top);
    // The right edge is scaled as one number, not as scaled left plus scaled width, because
    // rounding can tell them apart: at a height of 14, 83 gives 89, while 8 and 75 give 9 and 81,
    // together 90.
    EXPECT_EQ(MulDiv(8 + 75, measured, kDesignTextHeight), rect.right);
    EXPECT_EQ(MulDiv(4 + 25, measured, kDesignTextHeight), rect.bottom);
}

TEST(MainFormLayout, LabelsTakeTheSizeOfTheirDrawnText) {
    auto form = ReadForm<TForm1>();
    for (TLabel* label : {form->Label1, form->Label5, form->lblComputer}) {
        SCOPED_TRACE(label->Name());
        const RECT rect = RectInParent(label->Handle());
        const SIZE text = DrawnTextSize(form->FontHandle(), label->Caption());
        EXPECT_EQ(text.cx, rect.right - rect.left);
        EXPECT_EQ(text.cy, rect.bottom - rect.top);
    }
    // "&&" draws one ampersand: Label5 is as wide as its text with a single one.
    const RECT label5 = RectInParent(form->Label5->Handle());
    EXPECT_EQ(DrawnTextSize(form->FontHandle(), "Registered Owner & Company", false).cx,
              label5.right - label5.left);
}

TEST(MainFormLayout, OnlyTheButtonTakesTheFocus) {
    auto form = ReadForm<TForm1>();
    for (int i = 0; i < form->ComponentCount(); ++i) {
        auto* control = dynamic_cast<TControl*>(form->Components(i));
        // A non-visual component has no window whose style could be asked.
        if (!control)
            continue;
        SCOPED_TRACE(control->Name());
        const bool isButton = control == form->btnGo;
        // The window style and the control's own answer are checked apart, since the system's tab
        // handling reads the style and not CanFocus.
        EXPECT_EQ(isButton, (WindowStyle(control->Handle()) & WS_TABSTOP) != 0);
        EXPECT_EQ(isButton, control->CanFocus());
    }
    const LONG buttonStyle = WindowStyle(form->btnGo->Handle());
    // The button type is a number in the low bits, not a set of flags, so it is masked out and
    // compared. BS_PUSHBUTTON is 0 and BS_DEFPUSHBUTTON is 1.
    EXPECT_EQ(BS_PUSHBUTTON, buttonStyle & BS_TYPEMASK) << "neither default nor cancel";
}

TEST(MainFormLayout, LabelsProcessAmpersandsAndPaintOpaque) {
    auto form = ReadForm<TForm1>();
    for (TLabel* label : {form->Label5, form->lblReg}) {
        SCOPED_TRACE(label->Name());
        // Without SS_NOPREFIX a static control treats "&" as a mnemonic prefix and draws "&&" as
        // one ampersand.
        EXPECT_EQ(0, WindowStyle(label->Handle()) & SS_NOPREFIX);
        // The form answers the label's colour request with its own colour.
        const HDC dc = GetDC(label->Handle());
        // Sent to the form as the system does when a static control is about to paint: the device
        // context in wParam, the label's window in lParam. The answer comes in two parts, the
        // background colour set in the context and the brush returned, so the colour has to be
        // read before the context is released.
        const LRESULT brush =
            SendMessageA(form->Handle(), WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                         reinterpret_cast<LPARAM>(label->Handle()));
        EXPECT_EQ(GetSysColor(COLOR_BTNFACE), GetBkColor(dc));
        ReleaseDC(label->Handle(), dc);
        // The system keeps one shared brush per system colour, so comparing handles is enough.
        EXPECT_EQ(reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE)), brush);
    }
}
} // namespace
