#pragma once
// The eight facts Hostprobe reads, described once: each fact's number, its
// name and label, and the registry value it is read from. Everything that
// lists the facts takes them from here: THostprobe's properties, the console
// program's list, JSON and --get, and hostprobe.dll's numbers and
// hostprobe_fact_name (a check there ties <hostprobe/facts.h> to this table).

namespace hostprobe {

// The facts by number, in THostprobe's property order. The numbers are
// hostprobe.dll's.
enum class TFact {
    ComputerName,
    UserName,
    WinDir,
    SysDir,
    RegOwner,
    RegCompany,
    OSVersion,
    OSPlatform,
};

struct TFactDescription {
    TFact Fact;
    // THostprobe's property, the console program's JSON key and --get name,
    // and what hostprobe_fact_name gives.
    const char* Name;
    // The console program's label: the demonstration window's caption of the
    // fact, but for the owner and the company, which the window shows on one
    // row ("Registered Owner & Company").
    const char* Label;
    // The value under the registration key that holds the fact; null for a
    // fact the system is asked for otherwise.
    const char* RegistryValue;
};

inline constexpr TFactDescription kFacts[] = {
    {TFact::ComputerName, "ComputerName", "Computer Name", nullptr},
    {TFact::UserName, "UserName", "User Name", nullptr},
    {TFact::WinDir, "WinDir", "Windows Dir", nullptr},
    {TFact::SysDir, "SysDir", "Windows System Dir", nullptr},
    {TFact::RegOwner, "RegOwner", "Registered Owner", "RegisteredOwner"},
    {TFact::RegCompany, "RegCompany", "Registered Company", "RegisteredOrganization"},
    {TFact::OSVersion, "OSVersion", "Windows Version", nullptr},
    {TFact::OSPlatform, "OSPlatform", "Platform", nullptr},
};
inline constexpr int kFactCount = sizeof kFacts / sizeof kFacts[0];

// Each row stands at its fact's number.
constexpr bool FactsInNumberOrder() {
    for (int i = 0; i < kFactCount; ++i)
        if (static_cast<int>(kFacts[i].Fact) != i)
            return false;
    return true;
}
static_assert(FactsInNumberOrder(), "each fact's row at its number");
static_assert(static_cast<int>(TFact::OSPlatform) + 1 == kFactCount, "a row for every fact");

constexpr const TFactDescription& Describe(TFact fact) {
    return kFacts[static_cast<int>(fact)];
}

} // namespace hostprobe
