// The main form moved to monitors of other scales, as Windows tells a program
// aware of each monitor's pixels per inch: WM_DPICHANGED with the new pixels
// per inch and a suggested rectangle. The font height comes from the new
// scale; every control's edges are the layout's, scaled by the height of "0"
// in the new font over the layout's TextHeight (each edge rounded once, so a
// form moved there and back is where it was), and labels then take their
// text's size; the window takes the rectangle. Wine never sends the message
// itself, so the test does.
#include "FormsTestSupport.h"
#include "TextHeight.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hostprobe;

namespace {
constexpr int kDesignFontHeight = -11; // at 96 pixels per inch
constexpr int kLayoutTextHeight = 13;  // the layout's TextHeight

int FontHeightAt(int pixelsPerInch) {
    return MulDiv(kDesignFontHeight, pixelsPerInch, 96);
}

int ZeroHeightAt(int pixelsPerInch) {
    const TFontHandle font = MainFormFont(FontHeightAt(pixelsPerInch));
    return MeasureTextHeight(font.Get(), "0");
}

void SendDpiChanged(HWND window, int pixelsPerInch, const RECT& suggested) {
    const WORD dpi = static_cast<WORD>(pixelsPerInch);
    SendMessageA(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    ProcessMessages();
}

// Each control's edges at a scale, and the font's, as the rules give them
// from `designed` (the layout's edges).
void ExpectScaledFrom(const std::vector<RECT>& designed, TForm& form, const TControl* button) {
    const int zero = MeasureTextHeight(form.FontHandle(), "0");
    const auto scale = [&](LONG edge) { return MulDiv(edge, zero, kLayoutTextHeight); };
    for (size_t i = 0; i < designed.size(); ++i) {
        const TControl* control = form.Controls()[i];
        SCOPED_TRACE(control->Name());
        const RECT rect = RectInParent(control->Handle());
        EXPECT_EQ(scale(designed[i].left), rect.left);
        EXPECT_EQ(scale(designed[i].top), rect.top);
        if (control == button) {
            EXPECT_EQ(scale(designed[i].right), rect.right);
            EXPECT_EQ(scale(designed[i].bottom), rect.bottom);
        } else {
            const SIZE text = DrawnTextSize(form.FontHandle(), control->Caption());
            EXPECT_EQ(text.cx, rect.right - rect.left);
            EXPECT_EQ(text.cy, rect.bottom - rect.top);
        }
    }
}

TEST(FormDpiChange, ScalesByTheRulesAtEachScaleAndBack) {
    struct Step {
        int PixelsPerInch;
        RECT Suggested;
    } const steps[] = {
        {144, {263, 218, 263 + 680, 218 + 437}},
        {192, {300, 200, 300 + 906, 200 + 582}},
        {96, {263, 218, 263 + 453, 218 + 291}},
    };
    auto form = ReadForm<TForm1>();
    form->Show();
    ProcessMessages();
    // Read at 96 pixels per inch, where "0" is as high as the layout says,
    // the form holds the layout's edges.
    ASSERT_EQ(kLayoutTextHeight, ZeroHeightAt(96));
    std::vector<RECT> designed;
    for (const TControl* control : form->Controls())
        designed.push_back(RectInParent(control->Handle()));
    int previous = 96;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(previous) + " to " + std::to_string(step.PixelsPerInch));
        SendDpiChanged(form->Handle(), step.PixelsPerInch, step.Suggested);

        LOGFONTA font{};
        ASSERT_EQ(static_cast<int>(sizeof font),
                  GetObjectA(form->FontHandle(), sizeof font, &font));
        EXPECT_EQ(FontHeightAt(step.PixelsPerInch), font.lfHeight);
        RECT window;
        GetWindowRect(form->Handle(), &window);
        EXPECT_TRUE(EqualRect(&step.Suggested, &window))
            << window.left << "," << window.top << " " << window.right << "," << window.bottom;
        ExpectScaledFrom(designed, *form, form->btnGo);
        previous = step.PixelsPerInch;
    }
}

// In a face that scales smoothly, the height of "0" changes at every step,
// so edges rounded at one scale and scaled again would drift by a pixel:
// every edge is still where the layout puts it at that scale, there and back.
TEST(FormDpiChange, EdgesDoNotDriftFromScaleToScale) {
    TSuppliedLayoutForm::Layout = "object F: TSuppliedLayoutForm\n"
                                  "  Font.Height = -11\n  Font.Name = 'Tahoma'\n"
                                  "  PixelsPerInch = 96\n  TextHeight = 13\n"
                                  "  object a: TLabel\n    Left = 180\n    Top = 196\n"
                                  "    Caption = 'Windows Version'\n  end\n"
                                  "  object b: TLabel\n    Left = 7\n    Top = 29\n"
                                  "    Caption = 'b'\n  end\n"
                                  "  object btn: TButton\n    Left = 8\n    Top = 4\n"
                                  "    Width = 75\n    Height = 25\n    Caption = 'Go'\n  end\n"
                                  "end\n";
    const std::vector<RECT> designed = {{180, 196, 0, 0}, {7, 29, 0, 0}, {8, 4, 8 + 75, 4 + 25}};
    auto form = ReadForm<TSuppliedLayoutForm>();
    form->Show();
    ProcessMessages();
    ExpectScaledFrom(designed, *form, form->btn);
    RECT window;
    GetWindowRect(form->Handle(), &window);
    for (const int pixelsPerInch : {144, 192, 96, 120, 192, 144, 96}) {
        SCOPED_TRACE("at " + std::to_string(pixelsPerInch));
        SendDpiChanged(form->Handle(), pixelsPerInch, window);
        ExpectScaledFrom(designed, *form, form->btn);
    }
}

// Scrolled to the bottom in a small window, the form moves to a scale half
// as large again in a window grown as much: it stays scrolled as far into
// its grown content (as far as the bar reaches), and every control is where
// the bars say.
TEST(FormDpiChange, AScrolledFormStaysScrolledAsFarIntoItsContent) {
    auto form = ReadForm<TForm1>();
    form->Show();
    const HWND window = form->Handle();
    SetWindowPos(window, nullptr, 100, 100, 160, 120, SWP_NOZORDER);
    ProcessMessages();
    SendMessageA(window, WM_VSCROLL, SB_BOTTOM, 0);
    const int scrolled = GetScrollPos(window, SB_VERT);
    ASSERT_GT(scrolled, 0);

    SendDpiChanged(window, 144, {100, 100, 100 + 240, 100 + 180});

    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(window, SB_VERT, &info));
    const int limit = info.nMax - static_cast<int>(info.nPage) + 1;
    EXPECT_EQ(std::min(MulDiv(scrolled, ZeroHeightAt(144), ZeroHeightAt(96)), limit), info.nPos);
    for (const TControl* control : form->Controls()) {
        SCOPED_TRACE(control->Name());
        const RECT rect = RectInParent(control->Handle());
        EXPECT_EQ(control->Left() - GetScrollPos(window, SB_HORZ), rect.left);
        EXPECT_EQ(control->Top() - info.nPos, rect.top);
    }
}
} // namespace
