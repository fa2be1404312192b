// The main form moved to monitors of other scales, as Windows tells a program
// aware of each monitor's pixels per inch: WM_DPICHANGED with the new pixels
// per inch and a suggested rectangle. The font height comes from the new
// scale; every control's edges scale by the new height of "0" over the old
// one, each to the nearest pixel, and labels then take their text's size; the
// window takes the rectangle. Wine never sends the message itself, so the
// test does.
#include "FormsTestSupport.h"
#include "TextHeight.h"
#include "Unit1.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hostprobe;

namespace {
constexpr int kDesignFontHeight = -11; // at 96 pixels per inch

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

TEST(FormDpiChange, ScalesByTheRulesFromEachScaleToTheNext) {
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
    int previous = 96;
    for (const Step& step : steps) {
        SCOPED_TRACE(std::to_string(previous) + " to " + std::to_string(step.PixelsPerInch));
        std::vector<RECT> before;
        for (const TControl* control : form->Controls())
            before.push_back(RectInParent(control->Handle()));

        SendDpiChanged(form->Handle(), step.PixelsPerInch, step.Suggested);

        LOGFONTA font{};
        ASSERT_EQ(static_cast<int>(sizeof font),
                  GetObjectA(form->FontHandle(), sizeof font, &font));
        EXPECT_EQ(FontHeightAt(step.PixelsPerInch), font.lfHeight);
        RECT window;
        GetWindowRect(form->Handle(), &window);
        EXPECT_TRUE(EqualRect(&step.Suggested, &window))
            << window.left << "," << window.top << " " << window.right << "," << window.bottom;

        const int oldZero = ZeroHeightAt(previous);
        const int newZero = ZeroHeightAt(step.PixelsPerInch);
        const auto scale = [&](LONG edge) { return MulDiv(edge, newZero, oldZero); };
        for (size_t i = 0; i < before.size(); ++i) {
            const TControl* control = form->Controls()[i];
            SCOPED_TRACE(control->Name());
            const RECT rect = RectInParent(control->Handle());
            EXPECT_EQ(scale(before[i].left), rect.left);
            EXPECT_EQ(scale(before[i].top), rect.top);
            if (control == form->btnGo) {
                EXPECT_EQ(scale(before[i].right), rect.right);
                EXPECT_EQ(scale(before[i].bottom), rect.bottom);
            } else {
                const SIZE text = DrawnTextSize(form->FontHandle(), control->Caption());
                EXPECT_EQ(text.cx, rect.right - rect.left);
                EXPECT_EQ(text.cy, rect.bottom - rect.top);
            }
        }
        previous = step.PixelsPerInch;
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
