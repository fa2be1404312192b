#pragma once
// THostprobe: a non-visual component that gathers eight facts about the
// computer and its Windows installation once, when it is constructed, and
// offers them as read-only text properties.
#include "Component.h"
#include "Text.h"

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
    void QueryComputerName();
    void QueryUserName();
    void QueryDirectories();
    void QueryOSVersion();
    void QueryRegistration();

    Text FComputerName;
    Text FUserName;
    Text FWinDir;
    Text FSysDir;
    Text FRegOwner;
    Text FRegCompany;
    Text FOSVersion;
    Text FOSPlatform;
    PlatformId FPlatformId = 0;
};
