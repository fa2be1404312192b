// The program's manifest, as Windows reads it from the program file (resource
// 1 of type 24): aware of each monitor's pixels per inch, version 2, with the
// older declarations for the Windows that know no better, and UTF-8 as the
// ANSI code page. Wine acts on the code page only, so the awareness is read
// here as written.
#include "DemoDriver.h"

#include "support/WideText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using namespace demo_driver;

namespace {

std::string manifestOf(const std::string& program) {
    const HMODULE module =
        LoadLibraryExW(WideOf(program).c_str(), nullptr,
                       LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (module == nullptr)
        return {};
    std::string text;
    const HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    const HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    if (const void* data = loaded != nullptr ? LockResource(loaded) : nullptr)
        text.assign(static_cast<const char*>(data), SizeofResource(module, resource));
    FreeLibrary(module);
    return text;
}

// The text of the one element `name` of the namespace `space`; nothing when
// there is no such element, or more than one.
std::optional<std::string> settingOf(const std::string& manifest, const std::string& name,
                                     const std::string& space) {
    const std::string open = "<" + name + " xmlns=\"" + space + "\">";
    const size_t start = manifest.find(open);
    if (start == std::string::npos ||
        manifest.find("<" + name + " ", start + 1) != std::string::npos ||
        manifest.find("<" + name + ">") != std::string::npos)
        return std::nullopt;
    const size_t text = start + open.size();
    const size_t end = manifest.find("</" + name + ">", text);
    if (end == std::string::npos)
        return std::nullopt;
    return manifest.substr(text, end - text);
}

TEST(ProgramManifest, DeclaresPerMonitorAwarenessV2WithTheOlderFormsAndUtf8) {
    const std::string manifest = manifestOf(demoProgramPath());
    ASSERT_NE(manifest, "") << "no manifest in " << demoProgramPath();
    struct Row {
        const char* name;
        const char* space;
        const char* value;
    } const rows[] = {
        {"dpiAwareness", "http://schemas.microsoft.com/SMI/2016/WindowsSettings",
         "PerMonitorV2, PerMonitor"},
        {"dpiAware", "http://schemas.microsoft.com/SMI/2005/WindowsSettings", "true/pm"},
        {"activeCodePage", "http://schemas.microsoft.com/SMI/2019/WindowsSettings", "UTF-8"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(settingOf(manifest, row.name, row.space), std::optional<std::string>(row.value));
    }
}

} // namespace
