// A registry value the program cannot read ends it at start-up with the
// last-resort error box.
#include "DemoDriver.h"
#include "ProgramNames.h"

#include "support/RegisteredProgram.h"

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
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
    std::string programFile;   // below the test program's folder
    Registration registration; // a value the program cannot read
    const char* message;       // the box's second line
};

const BadValueRow kBadValues[] = {
    {"owner as a number",
     kDemoProgramName,
     {Dword(42), std::nullopt},
     "Invalid data type for 'RegisteredOwner'."},
    {"organisation as a list, renamed program",
     "Probe.Copy.exe",
     {std::nullopt, MultiSz({"Analytical", "Engines"})},
     "Invalid data type for 'RegisteredOrganization'."},
    {"owner as a number, program named in other scripts",
     kNameInOtherScripts,
     {Dword(42), std::nullopt},
     "Invalid data type for 'RegisteredOwner'."},
    {"owner as a number, program path longer than MAX_PATH bytes",
     longFolderName() + "\\" + kNameInOtherScripts,
     {Dword(42), std::nullopt},
     "Invalid data type for 'RegisteredOwner'."},
};

// The file name the box names: the program file without its folders.
std::string fileNameOf(const std::string& programFile) {
    return programFile.substr(programFile.find_last_of('\\') + 1);
}

// Where the program prefers to be loaded and the size it then takes, from its
// PE header; zero when the header cannot be read.
struct ImageLayout {
    ULONGLONG base = 0;
    DWORD size = 0;
};

ImageLayout imageLayout(const std::string& path) {
    UniqueHandle file(CreateFileW(WideOf(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, 0, nullptr));
    if (!file)
        return {};
    std::string header(4096, '\0');
    DWORD read = 0;
    ReadFile(file.get(), header.data(), static_cast<DWORD>(header.size()), &read, nullptr);
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(header.data());
    const auto offset = static_cast<size_t>(dos->e_lfanew);
    if (read < sizeof *dos || offset + sizeof(IMAGE_NT_HEADERS64) > read)
        return {};
    const auto* nt32 = reinterpret_cast<const IMAGE_NT_HEADERS32*>(header.data() + offset);
    if (nt32->OptionalHeader.Magic == IMAGE_NT_OPTIONAL_HDR64_MAGIC) {
        const auto* nt64 = reinterpret_cast<const IMAGE_NT_HEADERS64*>(nt32);
        return {nt64->OptionalHeader.ImageBase, nt64->OptionalHeader.SizeOfImage};
    }
    return {nt32->OptionalHeader.ImageBase, nt32->OptionalHeader.SizeOfImage};
}

// The function that holds `address`, as the linker's map of the program names
// it: the symbol with the greatest address not above it. Empty when the map
// cannot be read.
std::string functionInMap(const std::string& mapPath, ULONGLONG address) {
    std::ifstream map(mapPath);
    std::string line;
    std::string best;
    ULONGLONG bestAddress = 0;
    while (std::getline(map, line)) {
        // "                0x00416aa4                TRegistry::ReadString(...) const"
        const size_t start = line.find_first_not_of(' ');
        if (start == std::string::npos || start == 0 || line.compare(start, 2, "0x") != 0)
            continue;
        size_t end = 0;
        const ULONGLONG symbolAddress = std::stoull(line.substr(start + 2), &end, 16);
        const size_t name = line.find_first_not_of(' ', start + 2 + end);
        if (name == std::string::npos || line.compare(name, 2, "0x") == 0 ||
            line.find('=') != std::string::npos)
            continue; // an input section's size, or an assignment
        if (symbolAddress <= address && symbolAddress >= bestAddress) {
            bestAddress = symbolAddress;
            best = line.substr(name);
        }
    }
    return best;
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
        const RegisteredProgram<DemoProcess> program(row.registration, path);

        HWND box = nullptr;
        std::vector<std::string> otherWindowsShown;
        auto watch = [&] {
            for (HWND window : program->topLevelWindows()) {
                if (!IsWindowVisible(window))
                    continue;
                if (windowClass(window) == "#32770")
                    box = window;
                else
                    otherWindowsShown.push_back(windowClass(window) + " \"" + windowText(window) +
                                                "\"");
            }
        };
        WaitUntil([&] {
            watch();
            return box != nullptr || !otherWindowsShown.empty() || program->hasEnded();
        });
        ASSERT_TRUE(otherWindowsShown.empty()) << "shown: " << otherWindowsShown.front();
        ASSERT_NE(box, nullptr) << "no error box appeared";
        WaitUntil([&] { return watch(), !otherWindowsShown.empty(); }, kWatchWhileBoxIsUp);
        EXPECT_TRUE(otherWindowsShown.empty()) << "shown: " << otherWindowsShown.front();

        EXPECT_EQ(windowText(box), "Application Error");
        EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr) << "the box has an owner";
        const std::string text = windowText(GetDlgItem(box, 0xFFFF));
        const ImageLayout image = imageLayout(path);
        expectErrorText(text, row, image.size);
#if defined(__GNUC__)
        // The program carries no symbols; its map turns the address back into
        // the function that raised the error, the component's gathering of
        // one fact (the address is where the raising call returns to, so the
        // call itself lies just before it).
        const size_t at = text.find(" at ");
        if (at != std::string::npos) {
            const ULONGLONG offset = std::stoull(text.substr(at + 4, 8), nullptr, 16);
            const std::string function =
                functionInMap(demoProgramPath() + ".map", image.base + offset - 1);
            EXPECT_NE(function.find("THostprobe::TGathering::Gather"), std::string::npos)
                << "address " << text.substr(at + 4, 8) << " lies in '" << function << "'";
        }
#endif
        HWND ok = GetDlgItem(box, IDOK);
        ASSERT_NE(ok, nullptr) << "no OK button";
        EXPECT_EQ(GetDlgItem(box, IDCANCEL), nullptr);

        pressButton(ok);
        EXPECT_EQ(program->waitForExit(), std::optional<DWORD>(1));
    }
}
