// The library's messages, put together without the C library's formatted
// output (FormatMessage1, FormatMessageN), as printf would have written them,
// and whole numbers as text (TextFromInt).
#include <hostprobe/Exceptions.h>
#include <hostprobe/TextConversions.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hostprobe;

namespace {

// The rows fix these rules: the argument goes in as it stands and is not scanned again, so "100%s"
// gives "Value 100%s"; "%%" in the format becomes one "%"; an argument ends at its first NUL; and
// one without a placeholder is dropped.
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

// Placeholders use up arguments from left to right. In "%s%%%s" with "50" and "!", the first gives
// "50", the doubled sign "%" and the last "!", so "50%!". Placeholders left without an argument
// stay as "%s", surplus arguments are ignored, and "%%" is still reduced when there are no
// arguments.
TEST(FormatMessageN, FillsEachPlaceholderWithTheNextArgument) {
    struct Row {
        const char* what;
        const char* format;
        std::vector<Text> arguments;
        Text expected;
    } const rows[] = {
        {"in order",
         "Field %s.%s is not of class %s",
         {"F", "lblA", "TButton"},
         "Field F.lblA is not of class TButton"},
        {"the same argument twice needs it twice", "%s and %s", {"a", "a"}, "a and a"},
        {"fewer arguments than placeholders", "%s, %s and %s", {"a"}, "a, %s and %s"},
        {"more arguments than placeholders", "only %s", {"a", "b"}, "only a"},
        {"doubled percent signs between", "%s%%%s", {"50", "!"}, "50%!"},
        {"no arguments", "100%% %s", {}, "100% %s"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Text message;
        // A braced list has its length fixed in the source, so each argument count needs a call of
        // its own. The default case reads three elements and passes on no more; a row with four
        // arguments needs a new case.
        switch (row.arguments.size()) {
        case 0:
            message = FormatMessageN(row.format, {});
            break;
        case 1:
            message = FormatMessageN(row.format, {row.arguments[0]});
            break;
        case 2:
            message = FormatMessageN(row.format, {row.arguments[0], row.arguments[1]});
            break;
        default:
            message =
                FormatMessageN(row.format, {row.arguments[0], row.arguments[1], row.arguments[2]});
        }
        EXPECT_EQ(row.expected, message);
    }
}

TEST(TextFromInt, WritesWhatTheStandardLibraryWritesAndReadsBack) {
    // The lowest int is written as a subtraction because 2147483648 does not fit in an int, so
    // negating that literal would not give an int constant. It is also the value whose sign cannot
    // be flipped without overflow.
    const int rows[] = {0, 7, -7, 42, 1000, -1000, 2147483647, -2147483647 - 1};
    for (const int value : rows) {
        SCOPED_TRACE(value);
        EXPECT_EQ(std::to_string(value), TextFromInt(value));
        // Reading the text back ties TextFromInt to IntFromText, so a change to either that breaks
        // the round trip shows up here, at both ends of the range too.
        EXPECT_EQ(value, IntFromText(TextFromInt(value)));
    }
}

} // namespace
