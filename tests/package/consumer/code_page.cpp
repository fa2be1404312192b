// Prints the process's ANSI code page, which its manifest sets, then the DPI
// awareness the manifest declares, as Windows reads it from the program
// (resource 1 of type 24): the text of its dpiAware and dpiAwareness
// settings, "-" for one it lacks. Wine acts on the code page only.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {
std::string OwnManifest() {
    const HRSRC resource = FindResourceA(nullptr, MAKEINTRESOURCEA(1), MAKEINTRESOURCEA(24));
    const HGLOBAL loaded = resource ? LoadResource(nullptr, resource) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return {};
    return std::string(static_cast<const char*>(data), SizeofResource(nullptr, resource));
}

// The text of the element `name`, whatever its attributes; "-" without one.
std::string Setting(const std::string& manifest, const std::string& name) {
    const size_t start = manifest.find("<" + name + " ");
    const size_t text = start == std::string::npos ? start : manifest.find('>', start);
    const size_t end = text == std::string::npos ? text : manifest.find("</" + name + ">", text);
    if (end == std::string::npos)
        return "-";
    return manifest.substr(text + 1, end - text - 1);
}
} // namespace

int main() {
    const std::string manifest = OwnManifest();
    std::printf("%u\n", GetACP());
    std::printf("dpiAware: %s\n", Setting(manifest, "dpiAware").c_str());
    std::printf("dpiAwareness: %s\n", Setting(manifest, "dpiAwareness").c_str());
    return 0;
}
