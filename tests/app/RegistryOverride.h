// Temporarily replaces one registry value (in the 64-bit view) and puts the
// original back, or removes the value when there was none, however the test
// ends.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace demo_driver {

inline constexpr const char* kWindowsNtVersionKey =
    "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
inline constexpr const char* kWindows9xVersionKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion";

struct RegistryData {
    DWORD type = REG_NONE;
    std::string bytes;
};

// The value as stored, or nothing when it does not exist.
std::optional<RegistryData> readValue(HKEY root, const std::string& keyPath,
                                      const std::string& name);

class RegistryOverride {
public:
    RegistryOverride(HKEY root, std::string keyPath, std::string name,
                     const RegistryData& replacement);
    ~RegistryOverride();
    RegistryOverride(const RegistryOverride&) = delete;
    RegistryOverride& operator=(const RegistryOverride&) = delete;

private:
    HKEY root_;
    std::string keyPath_;
    std::string name_;
    std::optional<RegistryData> original_;
};

RegistryData textValue(const std::string& text);
RegistryData dwordValue(DWORD number);
// REG_MULTI_SZ from one string per entry.
RegistryData multiTextValue(const std::string& first, const std::string& second);

} // namespace demo_driver
