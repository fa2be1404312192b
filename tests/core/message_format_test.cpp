// FormatMessage1: the library's messages, each with one %s, put together
// without the C library's formatted output, as printf would have written them.
#include <hostprobe/Exceptions.h>

#include <gtest/gtest.h>

using namespace hostprobe;

namespace {

TEST(FormatMessage1, SubstitutesTheArgumentAsPrintfWould) {
    struct Row {
        const char* what;
        const char* format;
        Text argument;
        Text expected;
    } const rows[] = {
        {"in the middle", "Class %s not found", "TNoSuchLabel", "Class TNoSuchLabel not found"},
        {"quoted", "Invalid data type for '%s'", "RegisteredOwner",
         "Invalid data type for 'RegisteredOwner'"},
        {"at the start", "%s is missing", "TFORM1", "TFORM1 is missing"},
        {"at the end", "Resource %s", "TFORM1", "Resource TFORM1"},
        {"empty argument", "'%s' is not a valid integer value", "",
         "'' is not a valid integer value"},
        {"argument with a percent sign", "Value %s", "100%s", "Value 100%s"},
        {"doubled percent sign", "100%% of %s", "it", "100% of it"},
        {"argument up to its first NUL", "Name '%s'", Text("ab\0cd", 5), "Name 'ab'"},
        {"no placeholder", "Out of memory", "ignored", "Out of memory"},
        {"non-ASCII bytes kept", "J\xFCrgen %s", "\xE4\xF6", "J\xFCrgen \xE4\xF6"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(row.expected, FormatMessage1(row.format, row.argument));
    }
}

} // namespace
