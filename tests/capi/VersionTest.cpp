// hostprobe_version_number: the number the header names for its version,
// the version hostprobe_version() spells and the build's; exported by its
// plain name on both architectures, as the other functions are.
#include <hostprobe/facts.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

TEST(CInterfaceVersion, TheNumberIsTheHeadersTheTextsAndTheBuilds) {
    EXPECT_EQ(hostprobe_version_number(), HOSTPROBE_VERSION_NUMBER);
    EXPECT_STREQ(hostprobe_version(), HOSTPROBE_EXPECTED_VERSION);
    const int number = hostprobe_version_number();
    EXPECT_EQ(std::to_string(number / 10000) + "." + std::to_string(number / 100 % 100) + "." +
                  std::to_string(number % 100),
              hostprobe_version());
}

TEST(CInterfaceVersion, TheNumberIsFoundByItsPlainName) {
    const HMODULE dll = LoadLibraryW(L"hostprobe.dll");
    ASSERT_NE(dll, nullptr) << GetLastError();
    using NumberFunction = int(HOSTPROBE_CALL*)(void);
    const auto number = reinterpret_cast<NumberFunction>(
        reinterpret_cast<void*>(GetProcAddress(dll, "hostprobe_version_number")));
    ASSERT_NE(number, nullptr);
    EXPECT_EQ(number(), HOSTPROBE_VERSION_NUMBER);
    EXPECT_EQ(GetProcAddress(dll, "hostprobe_version_number@0"), nullptr);
    EXPECT_EQ(GetProcAddress(dll, "_hostprobe_version_number@0"), nullptr);
    EXPECT_TRUE(FreeLibrary(dll));
}

} // namespace
