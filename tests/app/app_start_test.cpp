// Starting the demonstration program as a shortcut or the shell would, and
// pressing "Go" in its window.
#include "DemoDriver.h"
#include "FormChecks.h"
#include "MainFormView.h"

#include "support/RegisteredProgram.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace demo_driver;

namespace {

// Bounds a wait that is expected to run out, so a passing minimised start spends the whole half
// second here.
constexpr milliseconds kStaysHiddenFor{500};

// Posting returns before the program has handled the message, so the exit has to be waited for. An
// empty optional fails the comparison just as a non-zero code does.
void closeAndExpectCleanExit(const DemoProcess& program, HWND form) {
    PostMessageA(form, WM_CLOSE, 0, 0);
    EXPECT_EQ(program.waitForExit(), std::optional<DWORD>(0));
}

struct RegisteredStartRow {
    const char* name;
    const char* arguments;
    const char* owner;
    const char* organization;
};

// The arguments vary along with the names while the loop makes the same checks for each row, so a
// command line that changed the start would show up as a failure.
const RegisteredStartRow kRegisteredStarts[] = {
    {"owner and organisation, no arguments", "", "Ada Lovelace", "Analytical Engines"},
    {"owner only, arguments ignored", "/s --help C:\\nothing.txt", "Ada Lovelace", ""},
    {"neither, an argument ignored", "-x", "", ""},
};

} // namespace

// Blank values must be checked before "Go" is pressed, since pressing it fills the same labels. A
// failed ASSERT leaves the whole test, so the rows after it do not run.
TEST(ProgramStart, ShowsBlankValuesThenGoFillsThem) {
    for (const RegisteredStartRow& row : kRegisteredStarts) {
        SCOPED_TRACE(row.name);
        const RegisteredProgram<ShownDemo> program({Sz(row.owner), Sz(row.organization)},
                                                   SW_SHOWNORMAL, row.arguments);
        HWND form = program->form();
        ASSERT_NE(form, nullptr) << "the main form never became visible";
        EXPECT_FALSE(IsIconic(form));
        EXPECT_FALSE(IsZoomed(form));
        expectBlankValues(form);
        expectGoShowsHostFacts(form);
        closeAndExpectCleanExit(*program, form);
    }
}

namespace {

struct ShowCommandRow {
    const char* name;
    // Optional because SW_HIDE is 0: a plain number could not tell "none given" from a request to
    // hide.
    std::optional<WORD> showCommand;
    bool maximised;
};

// Only 3 is acted on among these; 7 has a test of its own.
const ShowCommandRow kShowCommands[] = {
    {"none given", std::nullopt, false},          {"SW_HIDE", SW_HIDE, false},
    {"SW_SHOWNORMAL", SW_SHOWNORMAL, false},      {"SW_SHOWMINIMIZED", SW_SHOWMINIMIZED, false},
    {"SW_SHOWMAXIMIZED", SW_SHOWMAXIMIZED, true}, {"SW_SHOWNOACTIVATE", SW_SHOWNOACTIVATE, false},
    {"SW_MINIMIZE", SW_MINIMIZE, false},          {"SW_SHOWDEFAULT", SW_SHOWDEFAULT, false},
};

} // namespace

// Even SW_HIDE and the minimising commands must end in a visible form that is not iconic; the
// row's flag decides only whether it is zoomed.
TEST(ProgramStart, ActsOnlyOnTheMaximisedShowCommand) {
    for (const ShowCommandRow& row : kShowCommands) {
        SCOPED_TRACE(row.name);
        DemoProcess program(demoProgramPath(), row.showCommand);

        HWND form = program.waitForVisibleMainForm();
        ASSERT_NE(form, nullptr) << "the main form never became visible";
        EXPECT_FALSE(IsIconic(form));
        // IsZoomed gives a BOOL in which any non-zero value means yes, so it is turned into a bool
        // before the comparison.
        EXPECT_EQ(IsZoomed(form) != FALSE, row.maximised);
        expectBlankValues(form);
        closeAndExpectCleanExit(program, form);
    }
}

TEST(ProgramStart, MinimisedStartShowsTheFormOnlyWhenRestored) {
    DemoProcess program(demoProgramPath(), SW_SHOWMINNOACTIVE);

    // The application window is asked for again for each window tested, as it may not exist yet
    // when the wait begins.
    HWND application = program.waitForTopLevel(
        [&](HWND window) { return window == program.applicationWindow() && IsIconic(window); });
    ASSERT_NE(application, nullptr) << "the application never went to the taskbar minimised";
    // The form is looked up without waiting for it to be visible, because here it must exist while
    // still hidden.
    HWND form = program.findMainForm();
    ASSERT_NE(form, nullptr);
    // Success means the wait timed out. A single look could come too early to catch a form shown a
    // moment later.
    EXPECT_FALSE(WaitUntil([&] { return IsWindowVisible(form) != FALSE; }, kStaysHiddenFor))
        << "the main form was shown while the program is minimised";
    // The form has not been shown yet, so its value labels still hold the
    // texts they were created with.
    const RowTexts shown = valueTexts(form);
    for (size_t i = 0; i < kFormRows.size(); ++i)
        EXPECT_EQ(shown[i], kFormRows[i].designText) << kFormRows[i].caption;

    // What the taskbar button sends when clicked.
    PostMessageA(application, WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_NE(program.waitForVisibleMainForm(), nullptr) << "restoring did not show the form";
    // Waited for separately: the form being visible does not prove that the application window has
    // already left its minimised state.
    EXPECT_TRUE(WaitUntil([&] { return !IsIconic(application); }));
    EXPECT_FALSE(IsIconic(form));
    EXPECT_FALSE(IsZoomed(form));
    expectBlankValues(form);
    expectGoShowsHostFacts(form);
    closeAndExpectCleanExit(program, form);
}

// Minimised from its title bar and restored from the taskbar button, the
// window keeps the values it showed.
TEST(ProgramStart, MinimiseAndRestoreKeepTheValues) {
    DemoProcess program(demoProgramPath());
    HWND form = program.waitForVisibleMainForm();
    ASSERT_NE(form, nullptr) << "the main form never became visible";
    HWND application = program.applicationWindow();
    ASSERT_NE(application, nullptr);
    expectGoShowsHostFacts(form);
    // Taken after "Go" and before minimising, so the comparison at the end is with the texts this
    // very window showed.
    const RowTexts filled = valueTexts(form);

    PostMessageA(form, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    // Either way of going counts, the form hidden or itself iconic. Without this wait the next one
    // could be met at once by the window that had not yet gone, and the restore would go untested.
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(form) || IsIconic(form); }))
        << "the window did not go";
    PostMessageA(application, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(form) && !IsIconic(form); }))
        << "the taskbar button did not bring the window back";
    EXPECT_EQ(valueTexts(form), filled);
    closeAndExpectCleanExit(program, form);
}
