// A registry value the program cannot read ends it at start-up with the
// last-resort error box.
#include "DemoDriver.h"
#include "RegistryOverride.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>

using namespace demo_driver;

namespace {

// Keeps watching after the box appears, in case a window shows up behind it.
constexpr milliseconds kWatchWhileBoxIsUp{500};

struct BadValueRow {
    const char* name;
    const char* fileName;
    const char* valueName;
    RegistryData data;
    const char* message; // the box's second line
};

const BadValueRow kBadValues[] = {
    {"owner as a number", kDemoProgramName, "RegisteredOwner", dwordValue(42),
     "Invalid data type for 'RegisteredOwner'."},
    {"organisation as a list, renamed program", "Probe.Copy.exe", "RegisteredOrganization",
     multiTextValue("Analytical", "Engines"), "Invalid data type for 'RegisteredOrganization'."},
};

bool isUpperHexDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
}

// "Exception ERegistryException in module <file> at <8 hex digits>.\n<message>"
void expectErrorText(const std::string& text, const BadValueRow& row) {
    const std::string before =
        std::string("Exception ERegistryException in module ") + row.fileName + " at ";
    const std::string after = std::string(".\n") + row.message;
    ASSERT_EQ(text.size(), before.size() + 8 + after.size()) << text;
    EXPECT_EQ(text.substr(0, before.size()), before);
    const std::string address = text.substr(before.size(), 8);
    for (char c : address)
        EXPECT_TRUE(isUpperHexDigit(c)) << "address " << address;
    EXPECT_EQ(text.substr(before.size() + 8), after);
}

} // namespace

TEST(StartUpError, NonTextRegistrationValueShowsTheErrorBoxAndEndsWithOne) {
    for (const BadValueRow& row : kBadValues) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<ProgramCopy> copy;
        std::string path = demoProgramPath();
        if (row.fileName != std::string(kDemoProgramName)) {
            copy = std::make_unique<ProgramCopy>(row.fileName);
            path = copy->path();
        }
        RegistryOverride badValue(HKEY_LOCAL_MACHINE, kWindowsNtVersionKey, row.valueName,
                                  row.data);
        DemoProcess program(path);

        HWND box = nullptr;
        std::vector<std::string> otherWindowsShown;
        auto watch = [&] {
            for (HWND window : program.topLevelWindows()) {
                if (!IsWindowVisible(window))
                    continue;
                if (windowClass(window) == "#32770")
                    box = window;
                else
                    otherWindowsShown.push_back(windowClass(window) + " \"" + windowText(window) +
                                                "\"");
            }
        };
        waitUntil([&] {
            watch();
            return box != nullptr || !otherWindowsShown.empty() || program.hasEnded();
        });
        ASSERT_TRUE(otherWindowsShown.empty()) << "shown: " << otherWindowsShown.front();
        ASSERT_NE(box, nullptr) << "no error box appeared";
        waitUntil([&] { return watch(), !otherWindowsShown.empty(); }, kWatchWhileBoxIsUp);
        EXPECT_TRUE(otherWindowsShown.empty()) << "shown: " << otherWindowsShown.front();

        EXPECT_EQ(windowText(box), "Application Error");
        EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr) << "the box has an owner";
        expectErrorText(windowText(GetDlgItem(box, 0xFFFF)), row);
        HWND ok = GetDlgItem(box, IDOK);
        ASSERT_NE(ok, nullptr) << "no OK button";
        EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);

        pressButton(ok);
        EXPECT_EQ(program.waitForExit(), std::optional<DWORD>(1));
    }
}
