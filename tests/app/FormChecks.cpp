/*
 * Compares the value column with expected texts and sizes, naming the row in each failure through
 * SCOPED_TRACE. A failed ASSERT leaves the function at once, because the steps after it need the
 * handle or the click.
 */
#include "FormChecks.h"

#include "DemoDriver.h"
#include "HostFacts.h"
#include "MainFormView.h"

#include <gtest/gtest.h>

namespace demo_driver {

void expectBlankValues(HWND form) {
    for (const FormRow& row : kFormRows) {
        SCOPED_TRACE(row.caption);
        HWND value = valueLabel(form, row);
        ASSERT_NE(value, nullptr) << "no value label beside the caption";
        EXPECT_EQ(windowText(value), "");
        const SIZE blank = windowSize(value);
        const SIZE caption = windowSize(captionLabel(form, row));
        EXPECT_EQ(blank.cy, caption.cy) << "an empty label is one line high";
        EXPECT_GT(blank.cx, 0) << "an empty label is one blank wide";
        // The caption's height is the yardstick for one blank, so no pixel size is fixed here.
        EXPECT_LT(blank.cx, caption.cy) << "an empty label is one blank wide";
    }
}

void expectGoShowsHostFacts(HWND form) {
    const RowTexts expected = expectedValuesAfterGo();
    const RowWindows labels = valueLabels(form);
    HWND go = goButton(form);
    ASSERT_NE(go, nullptr) << "no \"Go\" button";

    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        ASSERT_TRUE(pressButton(go));
        WaitUntil([&] { return valueTexts(form) == expected; });
        // Read again after the wait, so that a timeout is reported row by row with the text that
        // differs.
        const RowTexts shown = valueTexts(form);
        for (size_t i = 0; i < kFormRows.size(); ++i) {
            SCOPED_TRACE(kFormRows[i].caption);
            EXPECT_EQ(shown[i], expected[i]);
            // Sized to the text: wider than the one blank of an empty label.
            if (labels[i] != nullptr && expected[i].size() > 3) {
                // A text of up to 3 bytes may be narrower than its line is high, so only longer
                // ones are measured.
                EXPECT_GT(windowSize(labels[i]).cx, windowSize(labels[i]).cy);
            }
        }
    }
}

} // namespace demo_driver
