/*
 * Replaces a registry value for the lifetime of an object and puts the earlier state back
 * afterwards. The constructor saves type and bytes before it writes; the destructor writes them
 * back, or deletes the value if none was read. Data is kept as raw bytes, so a value of any type
 * is restored unchanged. Overrides of the same value must end in reverse order, or an older one's
 * replacement comes back.
 */
#include "RegistryOverride.h"

#include <stdexcept>
#include <utility>

namespace demo_driver {

namespace {

// Both builds of the program read the 64-bit view, so the tests write there
// whatever their own bitness.
constexpr REGSAM kView = KEY_WOW64_64KEY;

class KeyHandle {
public:
    KeyHandle(HKEY root, const std::string& keyPath, REGSAM access) {
        // RegCreateKeyExA opens the key or creates a missing one, so even a read can leave a new,
        // empty key behind.
        LONG status = RegCreateKeyExA(root, keyPath.c_str(), 0, nullptr, 0, access | kView, nullptr,
                                      &key_, nullptr);
        if (status != ERROR_SUCCESS)
            throw std::runtime_error("cannot open key " + keyPath + " (error " +
                                     std::to_string(status) + ")");
    }
    ~KeyHandle() { RegCloseKey(key_); }
    KeyHandle(const KeyHandle&) = delete;
    KeyHandle& operator=(const KeyHandle&) = delete;
    HKEY get() const { return key_; }

private:
    HKEY key_ = nullptr;
};

void writeValue(HKEY root, const std::string& keyPath, const std::string& name,
                const RegistryData& data) {
    KeyHandle key(root, keyPath, KEY_SET_VALUE);
    LONG status = RegSetValueExA(key.get(), name.c_str(), 0, data.type,
                                 reinterpret_cast<const BYTE*>(data.bytes.data()),
                                 static_cast<DWORD>(data.bytes.size()));
    if (status != ERROR_SUCCESS)
        throw std::runtime_error("cannot write " + name + " (error " + std::to_string(status) +
                                 ")");
}

} // namespace

std::optional<RegistryData> readValue(HKEY root, const std::string& keyPath,
                                      const std::string& name) {
    KeyHandle key(root, keyPath, KEY_QUERY_VALUE);
    RegistryData data;
    DWORD size = 0;
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &data.type, nullptr, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // The first query gave only the size. The second sets size to the bytes it wrote, so the later
    // resize trims a value that shrank in between; one that grew fails the query and reads as
    // nothing.
    data.bytes.resize(size);
    if (RegQueryValueExA(key.get(), name.c_str(), nullptr, &data.type,
                         reinterpret_cast<BYTE*>(data.bytes.data()), &size) != ERROR_SUCCESS)
        return std::nullopt;
    data.bytes.resize(size);
    return data;
}

// original_ is read through the other three members, so the class must declare them before it.
RegistryOverride::RegistryOverride(HKEY root, std::string keyPath, std::string name,
                                   const RegistryData& replacement)
    : root_(root), keyPath_(std::move(keyPath)), name_(std::move(name)),
      original_(readValue(root_, keyPath_, name_)) {
    writeValue(root_, keyPath_, name_, replacement);
}

RegistryOverride::~RegistryOverride() {
    // An exception leaving a destructor would end the program, so a failed restore is swallowed.
    try {
        if (original_) {
            writeValue(root_, keyPath_, name_, *original_);
        } else {
            KeyHandle key(root_, keyPath_, KEY_SET_VALUE);
            RegDeleteValueA(key.get(), name_.c_str());
        }
    } catch (const std::exception&) {
        // Nothing more can be done from a destructor; the next run's
        // guard reads whatever is left.
    }
}

RegistryData textValue(const std::string& text) {
    // The NUL is part of the stored size: "abc" becomes 4 bytes.
    return {REG_SZ, text + std::string(1, '\0')};
}

RegistryData dwordValue(DWORD number) {
    // The number's bytes as they lie in memory, lowest first on Windows: 1 becomes 01 00 00 00.
    return {REG_DWORD, std::string(reinterpret_cast<const char*>(&number), sizeof number)};
}

RegistryData multiTextValue(const std::string& first, const std::string& second) {
    // Each string ends in a NUL and one more ends the list: "a" and "b" give 5 bytes. An empty
    // first string would look like the end of the list.
    return {REG_MULTI_SZ, first + '\0' + second + '\0' + '\0'};
}

} // namespace demo_driver
