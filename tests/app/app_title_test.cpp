// The application's title, shown on its taskbar button, comes from the name
// of the program file.
#include "DemoDriver.h"
#include "ProgramNames.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

using namespace demo_driver;

namespace {

struct TitleRow {
    std::string fileName; // below the test program's folder
    std::string title;
};

// The first character stays as it is; the rest goes to lower case. A
// character may take several bytes: the program's code page is UTF-8.
const TitleRow kTitles[] = {
    {"HostprobeDemo.exe", "Hostprobedemo"},
    {"my.Tool.EXE", "my"},
    {"UPPER Case.exe", "Upper case"},
    {"x.exe", "x"},
    {"Probe2000.v1.exe", "Probe2000"},
    {kNameInOtherScripts, u8"Écran山"},
    {u8"ΑΘΗΝΑ ΜΕΤΡΟ.exe", u8"Αθηνα μετρο"},
    {u8"МОСКВА.exe", u8"Москва"},
    {u8"𠮷野家DEMO.exe", u8"𠮷野家demo"},
    {longFolderName() + "\\" + kNameInOtherScripts, u8"Écran山"},
};

} // namespace

TEST(TaskbarTitle, IsTheProgramFileNameUpToTheFirstDot) {
    for (const TitleRow& row : kTitles) {
        SCOPED_TRACE(row.fileName);
        const ProgramFile programFile(row.fileName);
        const std::string& path = programFile.path();
        DemoProcess program(path);

        HWND form = program.waitForVisibleMainForm();
        ASSERT_NE(form, nullptr) << "the main form never became visible";
        HWND application = GetWindow(form, GW_OWNER);
        ASSERT_NE(application, nullptr) << "the main form has no owner to carry the taskbar button";
        EXPECT_NE(GetWindowLongPtrA(application, GWL_STYLE) & WS_CHILD, WS_CHILD);
        EXPECT_EQ(windowText(application), row.title);
        EXPECT_EQ(windowText(form), kMainFormCaption) << "the form keeps its own caption";

        PostMessageA(form, WM_CLOSE, 0, 0);
        EXPECT_EQ(program.waitForExit(), std::optional<DWORD>(0));
    }
}
