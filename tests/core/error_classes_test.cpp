// The error classes: every one is a standard exception as well as one of the
// library's, where it was raised, and memory exhaustion raised as an error of
// the library.
#include <hostprobe/Exceptions.h>
#include <hostprobe/RunTime.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <functional>
#include <memory>
#include <new>
#include <type_traits>

using namespace hostprobe;

namespace {

// No error of the library can be made that is not also a std::exception: the
// root's constructor is for the classes built on it.
static_assert(!std::is_constructible_v<Exception, Text>);
static_assert(std::is_base_of_v<std::exception, EPlainError>);
static_assert(std::is_base_of_v<std::bad_alloc, EOutOfMemory>);

struct ErrorRow {
    const char* ClassName;
    std::function<void()> Raise;
    const char* Message;
};

const ErrorRow kErrors[] = {
    {"Exception", [] { Raise(EPlainError("plain")); }, "plain"},
    {"EAbort", [] { Raise(EAbort()); }, "Operation aborted"},
    {"EOutOfMemory", [] { Raise(EOutOfMemory()); }, "Out of memory"},
    {"ERegistryException", [] { Raise(ERegistryException("Invalid data type for 'X'")); },
     "Invalid data type for 'X'"},
    {"EClassNotFound", [] { Raise(EClassNotFound("Class TX not found")); }, "Class TX not found"},
    {"EReadError", [] { Raise(EReadError("Line 1: 'end' expected")); }, "Line 1: 'end' expected"},
    {"EResNotFound", [] { Raise(EResNotFound("Resource X not found")); }, "Resource X not found"},
    {"EClipboardException", [] { Raise(EClipboardException("Cannot open clipboard")); },
     "Cannot open clipboard"},
    {"EConvertError", [] { Raise(EConvertError("'12x' is not a valid integer value")); },
     "'12x' is not a valid integer value"},
};

TEST(ClassLibraryErrors, EveryClassIsCaughtAsAStandardExceptionAndAsTheLibrarysOwn) {
    for (const ErrorRow& row : kErrors) {
        SCOPED_TRACE(row.ClassName);
        try {
            row.Raise();
            ADD_FAILURE() << "nothing raised";
        } catch (const std::exception& error) {
            EXPECT_STREQ(row.Message, error.what());
        }
        try {
            row.Raise();
        } catch (const Exception& error) {
            EXPECT_STREQ(row.ClassName, error.ClassName());
            EXPECT_EQ(row.Message, error.Message());
            EXPECT_STREQ(row.Message, error.what());
            EXPECT_NE(nullptr, error.ExceptAddr());
        }
    }
}

TEST(ClassLibraryErrors, OutOfMemoryIsAlsoABadAlloc) {
    try {
        Raise(EOutOfMemory());
    } catch (const std::bad_alloc& error) {
        EXPECT_STREQ("Out of memory", error.what());
        EXPECT_NE(nullptr, dynamic_cast<const Exception*>(&error));
    }
}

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

// Where an allocation goes, so the compiler cannot leave it out.
char* volatile gAllocated = nullptr;

// An allocation no memory can satisfy.
void AllocateTooMuch() {
    const volatile size_t size = ~size_t(0) / 4;
    gAllocated = new char[size];
    delete[] gAllocated;
}

TEST(ClassLibraryErrors, MemoryExhaustionRaisesOutOfMemory) {
    InstallOutOfMemoryHandler();
    EXPECT_THROW(AllocateTooMuch(), EOutOfMemory);
    std::set_new_handler(nullptr);
}

// Under RunProgram (which installs the new-handler) an allocation that fails
// is caught by the program's own code as a std::exception, a std::bad_alloc
// and an error of the library.
TEST(ClassLibraryErrors, AFailedAllocationUnderRunProgramIsCaughtEachWay) {
    struct Row {
        const char* Catcher;
        std::function<Text()> AllocateAndCatch;
        const char* Caught;
    } const rows[] = {
        {"std::exception",
         []() -> Text {
             try {
                 AllocateTooMuch();
             } catch (const std::exception& error) {
                 return error.what();
             }
             return "not caught";
         },
         "Out of memory"},
        {"std::bad_alloc",
         []() -> Text {
             try {
                 AllocateTooMuch();
             } catch (const std::bad_alloc& error) {
                 return error.what();
             }
             return "not caught";
         },
         "Out of memory"},
        {"hostprobe::Exception",
         []() -> Text {
             try {
                 AllocateTooMuch();
             } catch (const Exception& error) {
                 return Text(error.ClassName()) + ": " + error.Message();
             }
             return "not caught";
         },
         "EOutOfMemory: Out of memory"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.Catcher);
        Text caught;
        EXPECT_EQ(0, RunProgram(
                         {},
                         [&] {
                             caught = row.AllocateAndCatch();
                             return 0;
                         },
                         [](const Exception&) {}));
        EXPECT_EQ(row.Caught, caught);
    }
    std::set_new_handler(nullptr);
}

} // namespace
