// Text in the test program's ANSI code page, and the facts the system reports,
// as UTF-8, for the console program's tests.
#pragma once

#include <string>
#include <vector>

namespace console_run {

// Text in this test program's ANSI code page, as UTF-8.
std::string utf8FromAnsi(const std::string& text);
// Whether `text` survives a trip through this test program's ANSI code page.
bool fitsAnsiCodePage(const std::wstring& text);

struct SystemFact {
    const char* name;  // the property
    const char* label; // the label of the readable list
    std::string value; // what the system reports, as UTF-8
};

// The eight facts in the component's property order.
std::vector<SystemFact> systemFacts();

} // namespace console_run
