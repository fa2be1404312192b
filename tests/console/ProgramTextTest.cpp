// Registration values with quotes, backslashes, control characters and
// characters of several scripts come through hostprobe.exe exactly: in the
// JSON object and as single values, also where the ANSI code page is not
// UTF-8.
#include "ConsoleRun.h"
#include "TestText.h"

#include "support/RegisteredProgram.h"
#include "support/WideText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace console_run;

namespace {

struct TextRow {
    const char* name;
    std::wstring owner;
    std::wstring organization;
    std::wstring verbatim; // must stand unchanged in the JSON text
};

const TextRow kTexts[] = {
    {"quotes, backslashes and a slash", L"Say \"hi\" to C:\\Users\\Ada\\",
     L"\\\\server\\share \"quoted\" a/b", L"a/b"},
    {"control characters",
     L"tab\there\x01"
     L"start\x1f"
     L"unit\x1b"
     L"[0m",
     L"two\r\nlines\bback\fform \x7f"
     L"delete",
     L"\x7f"
     L"delete"},
    {"several scripts", L"J\u00fcrgen M\u00fcller \u5c71\u7530\u592a\u90ce",
     L"\u03a9\u03bc\u03ad\u03b3\u03b1 \u041f\u0440\u0438\u0432\u0435\u0442 "
     L"\u05e9\u05dc\u05d5\u05dd "
     L"\u0645\u0631\u062d\u0628\u0627 \u0928\u092e\u0938\u094d\u0924\u0947 \U0001F600",
     L"\u5c71\u7530\u592a\u90ce"},
};

// The JSON object's value for `key`; fails the test when the text is no
// valid JSON (or no valid UTF-8) or the key is missing.
std::string jsonValue(const std::string& text, const char* key) {
    nlohmann::json json;
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        ADD_FAILURE() << error.what() << "\n" << text;
        return "<not JSON>";
    }
    if (!json.is_object() || !json.contains(key) || !json[key].is_string()) {
        ADD_FAILURE() << "no text " << key << " in\n" << text;
        return "<missing>";
    }
    return json[key].get<std::string>();
}

TEST(ConsoleProgramText, RegistrationComesThroughJsonAndGetExactly) {
    for (const TextRow& row : kTexts) {
        SCOPED_TRACE(row.name);
        const RegisteredProgram<ConsoleProgram> hostprobe(
            {WideSz(row.owner), WideSz(row.organization)});
        const PipedRun json = hostprobe->run("--json");
        ASSERT_EQ(json.exitCode, std::optional<DWORD>(0)) << json.errors;
        EXPECT_EQ(jsonValue(json.output, "RegOwner"), Utf8Of(row.owner));
        EXPECT_EQ(jsonValue(json.output, "RegCompany"), Utf8Of(row.organization));
        EXPECT_NE(json.output.find(Utf8Of(row.verbatim)), std::string::npos)
            << "changed in the JSON text:\n"
            << json.output;

        const PipedRun get = hostprobe->run("--get RegOwner");
        ASSERT_EQ(get.exitCode, std::optional<DWORD>(0)) << get.errors;
        EXPECT_EQ(get.output, Utf8Of(row.owner) + "\r\n");
    }
}

// The same program without the UTF-8 code page in its manifest runs as on
// Windows before 10 1903, on the system's ANSI code page (1252 here). It
// reads the facts as UTF-16 and writes UTF-8, so a name in any script comes
// through whole all the same: in the JSON object, alone and in the list,
// also where the code page cannot hold a character.
TEST(ConsoleProgramText, OnAnAnsiCodePageEveryNameComesThroughWhole) {
    if (GetACP() == CP_UTF8)
        GTEST_SKIP() << "this system's ANSI code page is UTF-8";
    const std::wstring texts[] = {
        L"J\u00fcrgen M\u00fcller",
        L"\u00c6r\u00f8sk\u00f8bing Caf\u00e9 \u00a9 \u00bd",
        L"\u5c71\u7530 \u03a9\u03bc\u03ad\u03b3\u03b1",
        L"\u041f\u0440\u0438\u0432\u0435\u0442 \U0001F600",
    };
    for (const std::wstring& text : texts) {
        SCOPED_TRACE(Utf8Of(text) + (fitsAnsiCodePage(text) ? "" : ", beyond the code page"));
        const RegisteredProgram<ConsoleProgram> ansiProbe({WideSz(text), WideSz(text)},
                                                          programPath("hostprobe_ansi_probe.exe"));
        const PipedRun json = ansiProbe->run("--json");
        ASSERT_EQ(json.exitCode, std::optional<DWORD>(0)) << json.errors;
        EXPECT_EQ(jsonValue(json.output, "RegOwner"), Utf8Of(text));
        EXPECT_EQ(jsonValue(json.output, "RegCompany"), Utf8Of(text));

        const PipedRun get = ansiProbe->run("--get RegCompany");
        ASSERT_EQ(get.exitCode, std::optional<DWORD>(0)) << get.errors;
        EXPECT_EQ(get.output, Utf8Of(text) + "\r\n");

        const PipedRun list = ansiProbe->run("");
        ASSERT_EQ(list.exitCode, std::optional<DWORD>(0)) << list.errors;
        EXPECT_NE(list.output.find(" " + Utf8Of(text) + "\r\n"), std::string::npos) << list.output;
    }
}

} // namespace
