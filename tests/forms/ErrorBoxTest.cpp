// One error box at a time: an error raised while an error box is open goes to
// the debugger output instead of opening another box, and the loop goes on;
// an error raised in WM_NCCREATE fails the window's creation with it and is
// reported once.
#include "FormsTestSupport.h"
#include "MessageBoxes.h"
#include "WindowClasses.h"

#include "support/Polling.h"

#include <hostprobe/StdCtrls.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace hostprobe;

namespace {

// What this process writes to the debugger output, caught as a debugger
// catches it: OutputDebugStringA raises DBG_PRINTEXCEPTION_C, which a
// vectored handler sees first (Wine 8 does the same). Keeps the first lines
// and counts them all.
class TDebugOutput {
public:
    TDebugOutput() : FHandler(AddVectoredExceptionHandler(1, Handler)) { gCurrent = this; }
    ~TDebugOutput() {
        RemoveVectoredExceptionHandler(FHandler);
        gCurrent = nullptr;
    }
    TDebugOutput(const TDebugOutput&) = delete;
    TDebugOutput& operator=(const TDebugOutput&) = delete;

    int Count() const { return FCount; }
    std::vector<std::string> FirstLines() const {
        const std::lock_guard<std::mutex> lock(FMutex);
        return FLines;
    }

private:
    static constexpr size_t kLinesKept = 50;

    static LONG CALLBACK Handler(EXCEPTION_POINTERS* exception) {
        const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
        if (record.ExceptionCode != DBG_PRINTEXCEPTION_C || record.NumberParameters < 2 ||
            !gCurrent)
            return EXCEPTION_CONTINUE_SEARCH;
        TDebugOutput& output = *gCurrent;
        ++output.FCount;
        try {
            const std::lock_guard<std::mutex> lock(output.FMutex);
            if (output.FLines.size() < kLinesKept)
                output.FLines.emplace_back(
                    reinterpret_cast<const char*>(record.ExceptionInformation[1]));
        } catch (...) {
            // No memory for the line: it is counted all the same.
        }
        return EXCEPTION_CONTINUE_SEARCH; // the system's own handling goes on
    }

    static TDebugOutput* gCurrent;
    PVOID FHandler;
    std::atomic<int> FCount{0};
    mutable std::mutex FMutex;
    std::vector<std::string> FLines;
};
TDebugOutput* TDebugOutput::gCurrent = nullptr;

// A control whose paint fails while Failing is set: its window stays
// invalid, so the system asks it to paint again and again.
class TFailingPaint : public TControl {
public:
    using TControl::TControl;
    const char* ClassName() const override { return "TFailingPaint"; }
    static void Register() { RegisterComponentClass<TFailingPaint>("TFailingPaint"); }
    static std::atomic<bool> Failing;

protected:
    const char* WindowClassName() const override { return "Static"; }
    DWORD WindowStyle() const override { return WS_CHILD | WS_VISIBLE; }
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PAINT && Failing)
            Raise(EConvertError("Paint failed"));
        return TControl::WndProc(message, wParam, lParam);
    }
};
std::atomic<bool> TFailingPaint::Failing{false};

class TPaintErrorForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TPaintErrorForm"; }
    TFailingPaint* pnlBroken = nullptr;
    std::vector<TPublishedField> PublishedFields() const override {
        return {PublishedField("pnlBroken", &TPaintErrorForm::pnlBroken)};
    }
    Text FormResourceText() const override {
        return "object PaintErrorForm: TPaintErrorForm\n"
               "  Width = 240\n"
               "  Height = 120\n"
               "  object pnlBroken: TFailingPaint\n"
               "    Left = 8\n"
               "    Top = 8\n"
               "    Width = 100\n"
               "    Height = 40\n"
               "  end\n"
               "end\n";
    }
};

// The plain box, as a program shows errors before it has an application.
class TPlainErrorBoxes {
public:
    TPlainErrorBoxes() { SetMessageErrorHandler(nullptr); }
    ~TPlainErrorBoxes() {
        SetMessageErrorHandler([](const Exception& error) { Application->HandleException(error); });
    }
    TPlainErrorBoxes(const TPlainErrorBoxes&) = delete;
    TPlainErrorBoxes& operator=(const TPlainErrorBoxes&) = delete;
};

// What was seen while the failing control's box was open.
struct TBoxesSeen {
    std::string Text;
    std::string Title;
    size_t MostBoxesAtOnce = 0;
    int DebugLinesWhileOpen = 0;
    bool FormWindowAfter = false; // whether the form still had its window after the box
};

// Shows the form, whose control's paint then fails, and watches from another
// thread: the first box, how many boxes are open at once while the control
// is invalidated again and again, and the debugger output meanwhile; then
// lets the paint succeed and closes the box.
TBoxesSeen ShowFailingPaint(const TDebugOutput& debugOutput) {
    TBoxesSeen seen;
    TFailingPaint::Failing = true;
    auto form = ReadForm<TPaintErrorForm>();
    const HWND control = form->pnlBroken->Handle();
    std::atomic<bool> done{false};
    std::thread watcher([&] {
        HWND box = nullptr;
        if (WaitUntil([&] { return (box = ReadyBox()) != nullptr; })) {
            seen.Text = BoxText(box);
            seen.Title = WindowText(box);
            const int before = debugOutput.Count();
            for (int round = 0; round < 20; ++round) {
                InvalidateRect(control, nullptr, TRUE);
                Sleep(20);
                seen.MostBoxesAtOnce = std::max(seen.MostBoxesAtOnce, VisibleBoxes().size());
            }
            WaitUntil([&] { return debugOutput.Count() - before >= 3; });
            seen.DebugLinesWhileOpen = debugOutput.Count() - before;
            TFailingPaint::Failing = false;
        }
        // Every box, however many opened, so the loop can go on.
        WaitUntil([] {
            for (HWND open : VisibleBoxes())
                SendMessageA(open, WM_COMMAND, IDOK, 0);
            return VisibleBoxes().empty();
        });
        done = true;
    });
    form->Show();
    while (!done) {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        ProcessMessages();
    }
    watcher.join();
    ProcessMessages();
    seen.FormWindowAfter = IsWindow(form->Handle()) != FALSE;
    TFailingPaint::Failing = false;
    return seen;
}

TEST(OneErrorBoxAtATime, AControlWhosePaintFailsShowsOneBoxAndTheRestGoToTheDebugger) {
    struct Row {
        const char* Name;
        bool PlainBox;
        const char* Text;
        const char* Title; // null: the application's title
    } const rows[] = {
        {"the application's box", false, "Paint failed.", nullptr},
        {"the plain box, before there is an application", true, "Paint failed", "Error"},
    };
    TFailingPaint::Register();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        const TDebugOutput debugOutput;
        std::unique_ptr<TPlainErrorBoxes> plain;
        if (row.PlainBox)
            plain = std::make_unique<TPlainErrorBoxes>();
        const TBoxesSeen seen = ShowFailingPaint(debugOutput);
        plain.reset();
        // Taken before any check fails: the test framework writes its
        // failures to the debugger output too.
        const std::vector<std::string> lines = debugOutput.FirstLines();

        EXPECT_EQ(row.Text, seen.Text);
        EXPECT_EQ(row.Title ? row.Title : Application->Title(), seen.Title);
        EXPECT_EQ(1u, seen.MostBoxesAtOnce);
        EXPECT_GE(seen.DebugLinesWhileOpen, 3) << "the repeated errors reach the debugger";
        ASSERT_FALSE(lines.empty());
        for (const std::string& line : lines)
            EXPECT_EQ("EConvertError: Paint failed\n", line);
        EXPECT_TRUE(VisibleBoxes().empty());
        EXPECT_TRUE(seen.FormWindowAfter) << "the loop went on with the form";
    }
}

// A form whose window fails in WM_NCCREATE.
class TNoWindowForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TNoWindowForm"; }
    Text FormResourceText() const override { return "object NoWindow: TNoWindowForm\nend\n"; }

protected:
    LRESULT WndProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NCCREATE)
            Raise(ERegistryException("No window here"));
        return TForm::WndProc(message, wParam, lParam);
    }
};

// A form whose button reads a TNoWindowForm: the error passes from the
// creation to the click's handler, and from there to the application.
class TOpenerForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TOpenerForm"; }
    TButton* btnOpen = nullptr;
    void btnOpenClick(TComponent*) { ReadForm<TNoWindowForm>(); }
    std::vector<TPublishedField> PublishedFields() const override {
        return {PublishedField("btnOpen", &TOpenerForm::btnOpen)};
    }
    std::vector<TPublishedMethod> PublishedMethods() const override {
        return {PublishedMethod("btnOpenClick", &TOpenerForm::btnOpenClick)};
    }
    Text FormResourceText() const override {
        return "object Opener: TOpenerForm\n"
               "  object btnOpen: TButton\n"
               "    Caption = 'Open'\n"
               "    OnClick = btnOpenClick\n"
               "  end\n"
               "end\n";
    }
};

TEST(OneErrorBoxAtATime, AnErrorInWmNcCreateFailsTheCreationWithItAndIsReportedOnce) {
    {
        TBoxWatcher watcher(nullptr);
        try {
            ReadForm<TNoWindowForm>();
            ADD_FAILURE() << "the form was made";
        } catch (const ERegistryException& error) {
            EXPECT_EQ("No window here", error.Message());
            EXPECT_NE(nullptr, error.ExceptAddr());
        }
        ProcessMessages();
        watcher.Stop();
        EXPECT_TRUE(watcher.Texts.empty()) << "no box while the window was made";
    }
    auto opener = ReadForm<TOpenerForm>();
    opener->Show();
    ProcessMessages();
    TBoxWatcher watcher(opener->Handle());
    SendMessageA(opener->btnOpen->Handle(), BM_CLICK, 0, 0);
    ProcessMessages();
    watcher.Stop();
    EXPECT_EQ(std::vector<std::string>({"No window here."}), watcher.Texts);
}

} // namespace
