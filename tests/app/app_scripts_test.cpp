// Registered names in several scripts, read from the registry by the program
// (whose code page is UTF-8), shown whole after "Go" and read back from the
// label as a screen reader reads it.
#include "DemoDriver.h"
#include "MainFormView.h"

#include "support/NamesInScripts.h"
#include "support/RegisteredProgram.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace demo_driver;

namespace {
const FormRow& registrationRow() {
    return kFormRows[4];
}
} // namespace

TEST(ProgramStart, NamesInEveryScriptAppearWholeAfterGo) {
    for (const NameInScripts& row : kNamesInScripts) {
        SCOPED_TRACE(row.script);
        const RegisteredProgram<ShownDemo> program({WideSz(row.owner), WideSz(row.organization)});
        HWND form = program->form();
        ASSERT_NE(form, nullptr) << "the main form never became visible";
        HWND label = valueLabel(form, registrationRow());
        ASSERT_NE(label, nullptr) << "no value label beside \"" << registrationRow().caption
                                  << "\"";
        HWND go = goButton(form);
        ASSERT_NE(go, nullptr) << "no \"Go\" button";
        ASSERT_TRUE(pressButton(go));

        const std::wstring expected = std::wstring(row.owner) + L", " + row.organization;
        WaitUntil([&] { return windowTextW(label) == expected; });
        EXPECT_EQ(Utf8Of(windowTextW(label)), Utf8Of(expected));
        // Sized to the text, not left one blank wide.
        EXPECT_GT(windowSize(label).cx, windowSize(label).cy);

        EXPECT_EQ(program->close(), std::optional<DWORD>(0));
    }
}
