// A registry value the program cannot read ends it at start-up with the
// last-resort error box.
#include "DemoDriver.h"
#include "ProgramNames.h"
#include "support/RegistryFixtures.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace demo_driver;

namespace {

// Keeps watching after the box appears, in case a window shows up behind it.
constexpr milliseconds kWatchWhileBoxIsUp{500};

struct BadValueRow {
    const char* name;
    std::string programFile; // below the test program's folder
    const char* valueName;
    RegistryData data;
    const char* message; // the box's second line
};

const BadValueRow kBadValues[] = {
    {"owner as a number", kDemoProgramName, "RegisteredOwner", Dword(42),
     "Invalid data type for 'RegisteredOwner'."},
    {"organisation as a list, renamed program", "Probe.Copy.exe", "RegisteredOrganization",
     MultiSz({"Analytical", "Engines"}), "Invalid data type for 'RegisteredOrganization'."},
    {"owner as a number, program named in other scripts", kNameInOtherScripts, "RegisteredOwner",
     Dword(42), "Invalid data type for 'RegisteredOwner'."},
    {"owner as a number, program path longer than MAX_PATH bytes",
     longFolderName() + "\\" + kNameInOtherScripts, "RegisteredOwner", Dword(42),
     "Invalid data type for 'RegisteredOwner'."},
};

// The file name the box names: the program file without its folders.
std::string fileNameOf(const std::string& programFile) {
    return programFile.substr(programFile.find_last_of('\\') + 1);
}

// The size the program takes in memory once loaded, from its PE header.
DWORD imageSize(const std::string& path) {
    UniqueHandle file(CreateFileW(utf16(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        file.release();
        return 0;
    }
    std::string header(4096, '\0');
    DWORD read = 0;
    ReadFile(file.get(), header.data(), static_cast<DWORD>(header.size()), &read, nullptr);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(header.data());
    const auto offset = static_cast<size_t>(dos->e_lfanew);
    if (read < sizeof *dos || offset + sizeof(IMAGE_NT_HEADERS64) > read)
        return 0;
    const auto* nt32 = reinterpret_cast<const IMAGE_NT_HEADERS32*>(header.data() + offset);
    if (nt32->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC)
        return reinterpret_cast<const IMAGE_NT_HEADERS64*>(nt32)->OptionalHeader.SizeOfImage;
    return nt32->OptionalHeader.SizeOfImage;
}

bool isUpperHexDigit(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'F');
}

// "Exception ERegistryException in module <file> at <8 hex digits>.\n<message>"
// The address is a distance from the program's load address, so it lies
// inside the program's image.
void expectErrorText(const std::string& text, const BadValueRow& row, DWORD programImageSize) {
    const std::string before =
        "Exception ERegistryException in module " + fileNameOf(row.programFile) + " at ";
    const std::string after = std::string(".\n") + row.message;
    ASSERT_EQ(text.size(), before.size() + 8 + after.size()) << text;
    EXPECT_EQ(text.substr(0, before.size()), before);
    const std::string address = text.substr(before.size(), 8);
    bool hex = true;
    for (char c : address)
        hex = hex && isUpperHexDigit(c);
    EXPECT_TRUE(hex) << "address " << address << " is not 8 upper-case hexadecimal digits";
    if (hex) {
        EXPECT_LT(std::stoul(address, nullptr, 16), programImageSize) << "address " << address;
    }
    EXPECT_EQ(text.substr(before.size() + 8), after);
}

} // namespace

TEST(StartUpError, NonTextRegistrationValueShowsTheErrorBoxAndEndsWithOne) {
    for (const BadValueRow& row : kBadValues) {
        SCOPED_TRACE(row.name);
        const ProgramFile programFile(row.programFile);
        const std::string& path = programFile.path();
        OverriddenValue badValue(HKEY_LOCAL_MACHINE, NtCurrentVersion, row.valueName, row.data);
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
        expectErrorText(windowText(GetDlgItem(box, 0xFFFF)), row, imageSize(path));
        HWND ok = GetDlgItem(box, IDOK);
        ASSERT_NE(ok, nullptr) << "no OK button";
        EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);

        pressButton(ok);
        EXPECT_EQ(program.waitForExit(), std::optional<DWORD>(1));
    }
}
