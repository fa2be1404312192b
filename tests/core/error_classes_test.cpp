// The error classes: where an error was raised, and memory exhaustion raised
// as an error of the library.
#include <hostprobe/Exceptions.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <new>

using namespace hostprobe;

namespace {

TEST(ClassLibraryErrors, RaiseRecordsTheRaisingModule) {
    try {
        Raise(ERegistryException("boom"));
    } catch (const Exception& e) {
        HMODULE module = nullptr;
        ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                       static_cast<LPCSTR>(e.ExceptAddr()), &module));
        EXPECT_EQ(module, GetModuleHandleA(nullptr));
        EXPECT_STREQ(e.ClassName(), "ERegistryException");
        EXPECT_EQ(e.Message(), "boom");
    }
}

TEST(ClassLibraryErrors, MemoryExhaustionRaisesOutOfMemory) {
    InstallOutOfMemoryHandler();
    std::unique_ptr<char[]> huge;
    volatile size_t size = ~size_t(0) / 4;
    EXPECT_THROW(huge.reset(new char[size]), EOutOfMemory);
    std::set_new_handler(nullptr);
}

} // namespace
