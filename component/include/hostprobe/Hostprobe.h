#pragma once
// THostprobe: a non-visual component that gathers eight facts about the
// computer and its Windows installation once, when it is constructed, and
// offers them as read-only text properties.
//
// OSVersion is the version Windows tells the program: "6.2 (9200.)" on
// Windows 8.1 and later unless the program's manifest declares them, as the
// one hostprobe_add_manifest() (the SDK's CMake package) makes does.
//
// The texts are in the host program's ANSI code page, as the system's ANSI
// calls give them. On a code page such as 1252, what it cannot hold (a user
// name in Greek, an owner in Chinese) comes back as "?" or a look-alike. A
// host program that wants names in any script whole makes UTF-8 its ANSI code
// page with these lines in its manifest (Windows 10 version 1903 and later;
// older Windows ignore them and keep the system's code page):
//
//   <application xmlns="urn:schemas-microsoft-com:asm.v3">
//     <windowsSettings>
//       <activeCodePage xmlns="http://schemas.microsoft.com/SMI/2019/WindowsSettings"
//         >UTF-8</activeCodePage>
//     </windowsSettings>
//   </application>

#include <hostprobe/Component.h>
#include <hostprobe/Text.h>

#include <cstdint>

namespace hostprobe {

class THostprobe : public TComponent {
public:
    // Gathers every value, in this order: computer name, user name,
    // directories, version, registration. A registry error propagates
    // unchanged, after the object has left its owner's list.
    explicit THostprobe(TComponent* owner);

    const char* ClassName() const override { return "THostprobe"; }

    const Text& ComputerName() const { return FComputerName; }
    const Text& UserName() const { return FUserName; }
    const Text& WinDir() const { return FWinDir; }
    const Text& SysDir() const { return FSysDir; }
    const Text& RegOwner() const { return FRegOwner; }
    const Text& RegCompany() const { return FRegCompany; }
    const Text& OSVersion() const { return FOSVersion; }
    const Text& OSPlatform() const { return FOSPlatform; }

    // The eight properties above, in this order.
    std::vector<TPublishedProperty> PublishedProperties() const override;
    // The same list, known without constructing (and so gathering) anything.
    static std::vector<TPublishedProperty> ClassProperties();

    // Registers the class for creation by name.
    static void Register();

private:
    // What the five steps share while the values are gathered: the system's
    // answers that several of them rest on (the version, the open key).
    struct TGathering;
    void QueryComputerName(TGathering& gathering);
    void QueryUserName(TGathering& gathering);
    void QueryDirectories(TGathering& gathering);
    void QueryOSVersion(TGathering& gathering);
    void QueryRegistration(TGathering& gathering);

    Text FComputerName;
    Text FUserName;
    Text FWinDir;
    Text FSysDir;
    Text FRegOwner;
    Text FRegCompany;
    Text FOSVersion;
    Text FOSPlatform;
    std::uint32_t FPlatformId = 0; // the version query's dwPlatformId
};

} // namespace hostprobe
