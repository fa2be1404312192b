// The version resources of the programs and of hostprobe.dll, read as
// Windows' file properties read them, carry the project's version
// (HOSTPROBE_VERSION and its parts, given by the build).
#include "DemoDriver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace demo_driver;

namespace {

// The version resource of a program file.
class VersionResource {
public:
    // The block stays empty when no size is reported, and is emptied again when reading fails, so
    // found() answers for both steps and zero-filled bytes are never taken for a resource.
    explicit VersionResource(const std::string& path) {
        DWORD ignored = 0;
        const DWORD size = GetFileVersionInfoSizeA(path.c_str(), &ignored);
        if (size != 0) {
            block_.resize(size);
            if (!GetFileVersionInfoA(path.c_str(), 0, size, block_.data()))
                block_.clear();
        }
    }

    bool found() const { return !block_.empty(); }

    // The root block of the resource, or null when it is absent or too short for the structure.
    // The pointer leads into block_, so it must not be used after this object is gone.
    const VS_FIXEDFILEINFO* fixedInfo() {
        void* value = nullptr;
        UINT length = 0;
        if (!found() || !VerQueryValueA(block_.data(), "\\", &value, &length) ||
            length < sizeof(VS_FIXEDFILEINFO))
            return nullptr;
        return static_cast<const VS_FIXEDFILEINFO*>(value);
    }

    // A text of the first language the resource lists, as the file properties
    // show it; nothing when the resource lacks it.
    std::optional<std::string> text(const char* name) {
        // Laid out as one entry of the Translation array, the language word before the code page
        // word; the bytes found are read through this type, so the order and sizes must stay.
        struct Translation {
            WORD language;
            WORD codePage;
        };
        void* value = nullptr;
        UINT length = 0;
        // The length is in bytes and may cover several entries; one whole entry is enough, as only
        // the first is used.
        if (!found() ||
            !VerQueryValueA(block_.data(), "\\VarFileInfo\\Translation", &value, &length) ||
            length < sizeof(Translation))
            return std::nullopt;
        const auto* translation = static_cast<const Translation*>(value);
        char path[96];
        // Language 0x0409 with code page 0x04B0 and "ProductName" gives
        // \StringFileInfo\040904b0\ProductName. The part before the name takes 25 characters,
        // which leaves room for a name of 70 and the NUL; a longer one would be cut and looked up
        // in its short form.
        std::snprintf(path, sizeof path, "\\StringFileInfo\\%04x%04x\\%s", translation->language,
                      translation->codePage, name);
        if (!VerQueryValueA(block_.data(), path, &value, &length) || length == 0)
            return std::nullopt;
        // Copied up to the NUL, so the text stays valid after the block is gone.
        return std::string(static_cast<const char*>(value));
    }

private:
    std::vector<char> block_; // VerQueryValueA converts texts inside the block
};

// A shipped program or DLL and the texts its version resource names it by.
struct ProgramRow {
    // Serves both to find the file beside the test program and as the expected OriginalFilename,
    // so renaming a file means changing its resource too.
    const char* fileName;
    const char* description;
    const char* internalName;
    DWORD fileType;
};

// A row whose file is absent fails the found() assertion and ends the test, which is why the
// console is listed only in builds that make it.
const ProgramRow kPrograms[] = {
    {kDemoProgramName, "Hostprobe Component Demo", "HostprobeDemo", VFT_APP},
#ifdef HOSTPROBE_CONSOLE_BUILT
    {"hostprobe.exe", "Hostprobe console", "hostprobe", VFT_APP},
#endif
    {"hostprobe.dll", "Hostprobe facts for any language", "hostprobe", VFT_DLL},
};

} // namespace

TEST(VersionResource, NumbersAreTheProjectVersion) {
    for (const ProgramRow& program : kPrograms) {
        SCOPED_TRACE(program.fileName);
        VersionResource resource(OwnFolder() + program.fileName);
        ASSERT_TRUE(resource.found()) << "the program has no version resource";
        const VS_FIXEDFILEINFO* fixed = resource.fixedInfo();
        ASSERT_NE(fixed, nullptr);
        EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
        // MAKELONG takes the low word first, hence minor before major: version 1.2.3 gives
        // 0x00010002 here and 0x00030000 below, the fourth part being 0.
        const DWORD high = MAKELONG(HOSTPROBE_VERSION_MINOR, HOSTPROBE_VERSION_MAJOR);
        const DWORD low = MAKELONG(0, HOSTPROBE_VERSION_PATCH);
        EXPECT_EQ(fixed->dwFileVersionMS, high);
        EXPECT_EQ(fixed->dwFileVersionLS, low);
        EXPECT_EQ(fixed->dwProductVersionMS, high);
        EXPECT_EQ(fixed->dwProductVersionLS, low);
        EXPECT_EQ(fixed->dwFileType, program.fileType);
        // Only the bits set in the mask are meaningful; the others are left out of the check.
        EXPECT_EQ(fixed->dwFileFlags & fixed->dwFileFlagsMask, 0u)
            << "no debug or pre-release flag";
    }
}

TEST(VersionResource, TextsNameTheProductTheProgramAndTheVersion) {
    for (const ProgramRow& program : kPrograms) {
        VersionResource resource(OwnFolder() + program.fileName);
        ASSERT_TRUE(resource.found()) << program.fileName << " has no version resource";
        // Built anew for each program, because three of the expected texts come from its row.
        const struct {
            const char* name;
            const char* expected;
        } texts[] = {
            {"FileVersion", HOSTPROBE_VERSION},     {"ProductVersion", HOSTPROBE_VERSION},
            {"ProductName", "Hostprobe"},           {"FileDescription", program.description},
            {"OriginalFilename", program.fileName}, {"InternalName", program.internalName},
        };
        for (const auto& row : texts) {
            SCOPED_TRACE(std::string(program.fileName) + " " + row.name);
            // Comparing optionals makes a missing text an ordinary failure, and the remaining
            // texts are still checked.
            EXPECT_EQ(resource.text(row.name), std::optional<std::string>(row.expected));
        }
        const std::optional<std::string> copyright = resource.text("LegalCopyright");
        ASSERT_TRUE(copyright.has_value()) << program.fileName;
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the text begins with the word; the product name may stand anywhere.
        EXPECT_EQ(copyright->rfind("Copyright", 0), 0u) << *copyright;
        EXPECT_NE(copyright->find("Hostprobe"), std::string::npos) << *copyright;
    }
}
