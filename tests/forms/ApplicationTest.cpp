// The application object and the run time's error texts: the title from the
// program file's name, the error box of the message loop, and the last-resort
// box's text.
#include "ApplicationTitle.h"
#include "ErrorTexts.h"
#include "FormsTestSupport.h"
#include "InitializedModuleNames.h"
#include "MessageBoxes.h"

#include "support/ChildProcess.h"
#include "support/Polling.h"
#include "support/ProgramFiles.h"

#include <hostprobe/StdCtrls.h>
#include <hostprobe/WindowedProgram.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>
#include <thread>

using namespace hostprobe;

namespace {
// The title is cut at the first dot of the file name alone, so dots in folder names do not count:
// "C:\dir.with.dots\MYPROG" gives "Myprog", while "hostprobe.v2.EXE" gives "hostprobe". Both kinds
// of slash end the folder part. The first character is kept whole even when it takes several
// bytes, as in the row that turns "𠮷ABC" into "𠮷abc".
TEST(ApplicationTitle, IsTheFileNameUpToItsFirstDotLowerCasedButTheFirstCharacter) {
    struct Row {
        const char* Path;
        const char* Title;
    } const rows[] = {
        {"C:\\Program Files\\Demo\\HostprobeDemo.exe", "Hostprobedemo"},
        {"C:\\x\\hostprobe.v2.EXE", "hostprobe"},
        {"C:\\dir.with.dots\\MYPROG", "Myprog"},
        {"Z:/tmp/UPPER.exe", "Upper"},
        {"a.exe", "a"},
        // This program's code page is UTF-8: characters of several bytes.
        {u8"C:\\Programme\\ÉCRAN山.Demo.exe", u8"Écran山"},
        {u8"C:\\Überall\\ΑΘΗΝΑ.exe", u8"Αθηνα"},
        {u8"D:\\МОСКВА ТЕСТ.exe", u8"Москва тест"},
        {u8"C:\\𠮷野家\\𠮷ABC.exe", u8"𠮷abc"},
        {u8"山.exe", u8"山"},
        {u8"C:\\x\\ȺȺ.exe", u8"Ⱥⱥ"}, // the lower case takes a byte more
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Path);
        EXPECT_EQ(row.Title, TitleFromFileName(row.Path));
    }
}

TEST(ApplicationObject, HasAHiddenWindowWithTheTitleAndTheIcon) {
    // An assertion rather than an expectation, because the lines after it go through the pointer.
    ASSERT_NE(nullptr, Application);
    // The first character is kept as it is; the rest is lower case.
    EXPECT_EQ("forms_test", Application->Title());
    EXPECT_EQ("forms_test", WindowText(Application->Handle()));
    // No owner: the hidden window is itself a top-level window.
    EXPECT_EQ(nullptr, GetWindow(Application->Handle(), GW_OWNER));
    EXPECT_NE(nullptr, Application->Icon()) << "MAINICON loaded";
    // The whole list in order is compared, so a module added to this test program has to be added
    // here too.
    EXPECT_EQ(std::vector<Text>({"System", "SysUtils", "Classes", "Graphics", "Controls",
                                 "StdCtrls", "Forms", "Hostprobe", "Unit1"}),
              InitializedModuleNames());
}

// Application exists only while the modules are initialised. Used before,
// it says what to do and ends the program, instead of faulting on a null
// pointer; a console program gets the text on standard error.
TEST(ApplicationObject, UsedBeforeStartUpSaysHowToStartAndEndsWithOne) {
    // Run in a child process because the program under test ends itself, which would take the
    // other tests with it. The probe has to lie in the same folder as this test program.
    const ChildRun run = RunChild(OwnFolder() + "module_object_probe.exe");
    // Compared as an optional, so a child without an exit code fails the check instead of being
    // dereferenced.
    EXPECT_EQ(std::optional<DWORD>(1), run.exitCode);
    EXPECT_EQ("", run.output);
    EXPECT_NE(std::string::npos, run.errors.find("Application does not exist yet")) << run.errors;
    EXPECT_NE(std::string::npos, run.errors.find("RunWindowedProgram(modules, Main)"))
        << run.errors;
}

// The last character's code is compared with that of "." (0x2E). Blank, "!", the quote, ")", ","
// and "-" lie below it and get nothing; "/" (0x2F), digits, ":" and "?" lie above it and get a
// full stop. An empty message stays empty, and one ending in "." is not given a second.
TEST(ApplicationErrorBox, TextIsTheMessageWithAFullStopAfterACodeAboveTheFullStop) {
    struct Row {
        Text Message;
        Text Expected;
    } const rows[] = {
        {"", ""},
        {"Disk full", "Disk full."},
        {"Error 42", "Error 42."},
        {"Really?", "Really?."},
        {"Reason:", "Reason:."},
        {"Done.", "Done."},
        {"Stop!", "Stop!"},
        {"Trailing blank ", "Trailing blank "},
        {"(see above)", "(see above)"},
        {"a, b,", "a, b,"},
        {"Invalid data type for 'RegisteredOwner'", "Invalid data type for 'RegisteredOwner'"},
        {"dash-", "dash-"},
        {"slash/", "slash/."},
        {"stray byte \xE4", "stray byte \xE4."}, // no character in UTF-8
        // The last character whole: any character outside ASCII is above ".".
        {u8"Umlaut ä", u8"Umlaut ä."},
        {u8"Имя", u8"Имя."},
        {u8"名前", u8"名前."},
        {u8"𠮷", u8"𠮷."},
        {u8"«Ωmega»", u8"«Ωmega»."},
        {u8"Ωmega!", u8"Ωmega!"},
        {u8"終了。", u8"終了。."}, // the ideographic full stop's code is above "."
    };
    for (const Row& row : rows) {
        // The quotes make the empty message and the trailing blank visible in a failure report.
        SCOPED_TRACE("'" + row.Message + "'");
        EXPECT_EQ(row.Expected, ApplicationErrorText(row.Message));
    }
}

// The offset is written as eight upper-case hexadecimal digits filled up with zeros: 0x1A2B3
// becomes 0001A2B3. The full stop follows another rule than in the message loop's box: only an
// empty message or one already ending in "." goes without, so "Stop!" becomes "Stop!." here and a
// closing quote gets one as well.
TEST(LastResortErrorBox, TextNamesClassModuleOffsetAndMessage) {
    struct Row {
        const char* ClassName;
        const char* Module;
        std::uintptr_t Offset;
        Text Message;
        Text Expected;
    } const rows[] = {
        {"ERegistryException", "HostprobeDemo.exe", 0x1A2B3,
         "Invalid data type for 'RegisteredOwner'",
         "Exception ERegistryException in module HostprobeDemo.exe at 0001A2B3.\n"
         "Invalid data type for 'RegisteredOwner'."},
        {"EAbort", "a.exe", 0xABCDEF12, "Done.",
         "Exception EAbort in module a.exe at ABCDEF12.\nDone."},
        {"Exception", "b.dll", 0, "", "Exception Exception in module b.dll at 00000000.\n"},
        {"Exception", "c.exe", 0x10, "Stop!",
         "Exception Exception in module c.exe at 00000010.\nStop!."},
        {"ERegistryException", u8"ÉCRAN山.Demo.exe", 0x1A2B3, u8"Ungültig für 'Größe'",
         u8"Exception ERegistryException in module ÉCRAN山.Demo.exe at 0001A2B3.\n"
         u8"Ungültig für 'Größe'."},
        {"Exception", u8"𠮷野.exe", 0x10, u8"終了.",
         u8"Exception Exception in module 𠮷野.exe at 00000010.\n終了."},
        {"Exception", u8"Москва.exe", 0x10, u8"Имя",
         u8"Exception Exception in module Москва.exe at "
         u8"00000010.\nИмя."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ClassName + Text(" ") + row.Message);
        EXPECT_EQ(row.Expected,
                  LastResortErrorText(row.ClassName, row.Module, row.Offset, row.Message));
    }
}

TEST(LastResortErrorBox, NamesThisProgramAndAnOffsetInsideIt) {
    try {
        Raise(ERegistryException("Invalid data type for 'RegisteredOwner'"));
    } catch (const Exception& error) {
        const Text text = LastResortErrorTextFor(error);
        const Text start = "Exception ERegistryException in module forms_test.exe at ";
        // The positions used below count from the end of this prefix, so the test stops here if it
        // differs.
        ASSERT_EQ(start, text.substr(0, start.size()));
        const Text offset = text.substr(start.size(), 8);
        // Also fixes the width of the offset: a ninth digit would show up in front of the full
        // stop.
        EXPECT_EQ(".\nInvalid data type for 'RegisteredOwner'.", text.substr(start.size() + 8));
        EXPECT_EQ(Text::npos, offset.find_first_not_of("0123456789ABCDEF")) << offset;
        // The module handle of the running program is the address it is loaded at. The DOS header
        // lies there, and its e_lfanew leads to the NT headers, which hold the size of the image
        // in memory.
        const auto base = reinterpret_cast<const BYTE*>(GetModuleHandleA(nullptr));
        const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
        const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
        const unsigned long value = std::strtoul(offset.c_str(), nullptr, 16);
        EXPECT_GT(value, 0UL);
        // An offset counted from the load address has to be smaller than the image; an absolute
        // address would normally fail here.
        EXPECT_LT(value, nt->OptionalHeader.SizeOfImage);
    }
}

// A form whose button raises the error the test chooses.
class TRaisingForm : public TForm {
public:
    using TForm::TForm;
    const char* ClassName() const override { return "TRaisingForm"; }
    // Nothing in this class assigns it; it is tied to the button of the resource text by its
    // published name.
    TButton* btnRaise = nullptr;
    // Has to be set before the button is clicked, since calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> RaiseError;
    void btnRaiseClick(TComponent*) { RaiseError(); }
    std::vector<TPublishedField> PublishedFields() const override {
        return {PublishedField("btnRaise", &TRaisingForm::btnRaise)};
    }
    // The name has to match the OnClick line of the resource text, as the field's name above has
    // to match the object's.
    std::vector<TPublishedMethod> PublishedMethods() const override {
        return {PublishedMethod("btnRaiseClick", &TRaisingForm::btnRaiseClick)};
    }
    Text FormResourceText() const override {
        return "object RaisingForm: TRaisingForm\n"
               "  object btnRaise: TButton\n"
               "    Caption = 'Raise'\n"
               "    Width = 75\n"
               "    Height = 25\n"
               "    OnClick = btnRaiseClick\n"
               "  end\n"
               "end\n";
    }
};

TEST(ApplicationErrorBox, ErrorInAHandlerIsShownWhileTheFormIsDisabledAndEAbortIsSilent) {
    struct Row {
        const char* Name;
        // Shares its name with the library's function, but the lambdas in the rows stand outside
        // Row, so their Raise calls the function.
        std::function<void()> Raise;
        // Empty when no box may appear.
        std::vector<Text> ExpectedBoxes;
    } const rows[] = {
        {"error ending in a letter",
         [] { throw EPlainError("Something failed"); },
         {"Something failed."}},
        {"error ending in a quote",
         [] { Raise(ERegistryException("Invalid data type for 'X'")); },
         {"Invalid data type for 'X'"}},
        {"silent abort", [] { Raise(EAbort()); }, {}},
        {"standard library error", [] { throw std::runtime_error("bad thing"); }, {"bad thing."}},
    };
    // One form serves all rows, so each error must leave it usable for the next.
    auto form = ReadForm<TRaisingForm>();
    form->Show();
    ProcessMessages();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Name);
        form->RaiseError = row.Raise;
        // Has to be watching before the click, which does not return while a box is open.
        TBoxWatcher watcher(form->Handle());
        // The box is modal: the click returns once it has come and gone, and
        // the loop goes on.
        SendMessageA(form->btnRaise->Handle(), BM_CLICK, 0, 0);
        ProcessMessages();
        // Stopped before its records are read.
        watcher.Stop();
        EXPECT_EQ(row.ExpectedBoxes, watcher.Texts);
        // Runs over the boxes seen, not those expected, so a wrong count is reported above without
        // indexing past the end.
        for (size_t i = 0; i < watcher.Texts.size(); ++i) {
            EXPECT_EQ(Application->Title(), watcher.Titles[i]);
            EXPECT_EQ(Application->Handle(), watcher.Owners[i]);
            EXPECT_FALSE(watcher.WatchedWindowEnabled[i]) << "the form is disabled meanwhile";
        }
        EXPECT_TRUE(IsWindowEnabled(form->Handle()));
    }
}
} // namespace
