// Ending the demonstration program: by the user, or by Windows ending the
// session.
#include "DemoDriver.h"

#include <gtest/gtest.h>

#include <optional>

using namespace demo_driver;

namespace {

// Which of the program's windows a row closes: the form itself, or the separate window that
// applicationWindow() finds.
enum class Target { MainForm, ApplicationWindow };

struct CloseRow {
    const char* name;
    Target target;
    UINT message;
    WPARAM wParam;
};

const CloseRow kCloses[] = {
    {"close box of the form", Target::MainForm, WM_CLOSE, 0},
    {"Close in the form's system menu", Target::MainForm, WM_SYSCOMMAND, SC_CLOSE},
    {"Close on the taskbar button", Target::ApplicationWindow, WM_SYSCOMMAND, SC_CLOSE},
};

} // namespace

TEST(ProgramEnd, ClosingEndsWithExitCodeZero) {
    for (const CloseRow& row : kCloses) {
        SCOPED_TRACE(row.name);
        // Each row needs a program of its own, because a successful close ends the process.
        DemoProcess program(demoProgramPath());
        HWND form = program.waitForVisibleMainForm();
        ASSERT_NE(form, nullptr) << "the main form never became visible";
        HWND target = row.target == Target::MainForm ? form : program.applicationWindow();
        ASSERT_NE(target, nullptr);

        // Posting returns before the message is handled, so the wait below is what observes the
        // close.
        PostMessageA(target, row.message, row.wParam, 0);
        EXPECT_EQ(program.waitForExit(), std::optional<DWORD>(0));
    }
}

namespace {

// One kind of session end; the reason goes as lParam with both the query and the end message.
struct SessionEndRow {
    const char* name;
    LPARAM reason;
};

// ENDSESSION_LOGOFF is 0x80000000, which does not fit a signed 32-bit LPARAM, so braces would
// reject it without the cast.
const SessionEndRow kSessionEnds[] = {
    {"shut down", 0},
    {"log off", static_cast<LPARAM>(ENDSESSION_LOGOFF)},
};

} // namespace

// Windows asks every top-level window whether the session may end, then
// tells each that it ends.
TEST(ProgramEnd, EndOfSessionIsAgreedToAndEndsWithExitCodeZero) {
    for (const SessionEndRow& row : kSessionEnds) {
        SCOPED_TRACE(row.name);
        DemoProcess program(demoProgramPath());
        ASSERT_NE(program.waitForVisibleMainForm(), nullptr)
            << "the main form never became visible";
        // Listed once, so both rounds address the same windows.
        const std::vector<HWND> windows = program.topLevelWindows();

        for (HWND window : windows) {
            SCOPED_TRACE(windowClass(window) + " \"" + windowText(window) + "\"");
            const std::optional<LRESULT> answer =
                sendMessage(window, WM_QUERYENDSESSION, 0, row.reason);
            // An empty result means no reply came, unlike a reply of 0, which is a refusal.
            ASSERT_TRUE(answer.has_value()) << "no answer to the query";
            EXPECT_NE(*answer, 0) << "refused to end the session";
        }
        // Handling the message in one window may end the process, so the rest are skipped then and
        // no reply is required.
        for (HWND window : windows)
            if (!program.hasEnded())
                sendMessage(window, WM_ENDSESSION, TRUE, row.reason);
        EXPECT_EQ(program.waitForExit(), std::optional<DWORD>(0));
    }
}
