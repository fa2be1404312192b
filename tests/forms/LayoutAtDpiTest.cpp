// The main form's layout on a screen of 120 pixels per inch: the font grows to
// -14 and every control's edges scale by the measured height of "0" over 13,
// while the window keeps its designed position and size. The screen setting is
// taken up when a process starts, so a child process reads the layout.
#include "FormsTestSupport.h"
#include "TextHeight.h"

#include "support/ChildProcess.h"
#include "support/ProgramFiles.h"
#include "support/ScreenScale.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <vector>

using namespace hostprobe;

namespace {
// Runs the probe next to this test program and returns what it printed.
Text RunLayoutProbe() {
    const ChildRun run = RunChild(OwnFolder() + "forms_layout_probe.exe");
    EXPECT_EQ(run.exitCode, std::optional<DWORD>(0)) << run.errors;
    return run.output;
}

std::map<Text, std::vector<long>> ParseLayout(const Text& output) {
    std::map<Text, std::vector<long>> layout;
    std::istringstream lines(output);
    Text line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        Text name;
        words >> name;
        long value;
        while (words >> value)
            layout[name].push_back(value);
    }
    return layout;
}

TEST(LayoutAt120PixelsPerInch, FontGrowsAndControlsScaleByTheMeasuredTextHeight) {
    std::map<Text, std::vector<long>> layout;
    {
        ScopedLogPixels pixels(120);
        layout = ParseLayout(RunLayoutProbe());
    }
    ASSERT_EQ(std::vector<long>{120}, layout["pixelsPerInch"]);
    EXPECT_EQ(std::vector<long>{-14}, layout["fontHeight"]);
    const TFontHandle font = MainFormFont(-14);
    const int zero = MeasureTextHeight(font.Get(), "0");
    EXPECT_EQ(std::vector<long>{zero}, layout["zeroHeight"]);
    EXPECT_EQ((std::vector<long>{263, 218, 263 + 453, 218 + 291}), layout["Form1"]);

    struct Row {
        const char* Name;
        int Left, Top, Width, Height; // as designed; 0 size: sized to its text
    } const rows[] = {
        {"btnGo", 8, 4, 75, 25},  {"lblComputer", 180, 48, 0, 0}, {"lblPlatform", 180, 228, 0, 0},
        {"Label1", 28, 48, 0, 0}, {"Label7", 28, 228, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const std::vector<long>& rect = layout[row.Name];
        ASSERT_EQ(4u, rect.size());
        EXPECT_EQ(MulDiv(row.Left, zero, 13), rect[0]);
        EXPECT_EQ(MulDiv(row.Top, zero, 13), rect[1]);
        if (row.Width) {
            EXPECT_EQ(MulDiv(row.Left + row.Width, zero, 13), rect[2]);
            EXPECT_EQ(MulDiv(row.Top + row.Height, zero, 13), rect[3]);
        }
    }
    // The labels measure their text in the larger font.
    const SIZE text = DrawnTextSize(font.Get(), "Computer Name");
    const std::vector<long>& label = layout["Label1"];
    ASSERT_EQ(4u, label.size());
    EXPECT_EQ(text.cx, label[2] - label[0]);
    EXPECT_EQ(text.cy, label[3] - label[1]);
}
} // namespace
