/*
 * Gathers the facts once, while the component is being constructed, and keeps them as text fields.
 * One TGathering, with the reader inside it, passes through the Query methods in a fixed order, so
 * that what an early step finds is there for a later one. A fact that cannot be read raises an
 * error out of the constructor. For callers that work by property name, ClassProperties pairs each
 * name in the fact table with the accessor that returns its text.
 */
#include <hostprobe/Hostprobe.h>

#include <hostprobe/Exceptions.h>
#include <hostprobe/facts/FactReader.h>

namespace hostprobe {

struct THostprobe::TGathering {
    TFactReader<char> Reader;

    // Reads `fact` into `field`. A registration value that cannot be read
    // raises the registry accessor's error, which the component does not
    // catch: nothing after it is read.
    void Gather(TFact fact, Text& field);
};

void THostprobe::TGathering::Gather(TFact fact, Text& field) {
    const TReadStatus status = Reader.Read(fact, field);
    if (status != TReadStatus::Read)
        Raise(ERegistryException(RegistryReadMessage(status, Describe(fact).RegistryValue)));
}

namespace {

using TPropertyReader = const Text& (THostprobe::*)() const;

TPropertyReader PropertyReader(TFact fact) {
    switch (fact) {
    case TFact::ComputerName:
        return &THostprobe::ComputerName;
    case TFact::UserName:
        return &THostprobe::UserName;
    case TFact::WinDir:
        return &THostprobe::WinDir;
    case TFact::SysDir:
        return &THostprobe::SysDir;
    case TFact::RegOwner:
        return &THostprobe::RegOwner;
    case TFact::RegCompany:
        return &THostprobe::RegCompany;
    case TFact::OSVersion:
        return &THostprobe::OSVersion;
    case TFact::OSPlatform:
        break;
    }
    // OSPlatform leaves the switch to end here, so the function returns an accessor on every path.
    return &THostprobe::OSPlatform;
}

} // namespace

THostprobe::THostprobe(TComponent* owner) : TComponent(owner) {
    TGathering gathering; // the registry key it opens is closed whatever happens
    QueryComputerName(gathering);
    QueryUserName(gathering);
    QueryDirectories(gathering);
    QueryOSVersion(gathering);
    QueryRegistration(gathering); // chooses its key by the platform found just before
}

void THostprobe::QueryComputerName(TGathering& gathering) {
    gathering.Gather(TFact::ComputerName, FComputerName);
}

void THostprobe::QueryUserName(TGathering& gathering) {
    gathering.Gather(TFact::UserName, FUserName);
}

void THostprobe::QueryDirectories(TGathering& gathering) {
    gathering.Gather(TFact::SysDir, FSysDir);
    gathering.Gather(TFact::WinDir, FWinDir);
}

void THostprobe::QueryOSVersion(TGathering& gathering) {
    gathering.Gather(TFact::OSVersion, FOSVersion);
    gathering.Gather(TFact::OSPlatform, FOSPlatform);
    // Taken after both Gather calls, from the same reader that supplied the two texts.
    FPlatformId = gathering.Reader.PlatformId();
}

void THostprobe::QueryRegistration(TGathering& gathering) {
    gathering.Gather(TFact::RegOwner, FRegOwner);
    gathering.Gather(TFact::RegCompany, FRegCompany);
}

// The list depends on the class alone, so every instance gives the same one.
std::vector<TPublishedProperty> THostprobe::PublishedProperties() const {
    return ClassProperties();
}

std::vector<TPublishedProperty> THostprobe::ClassProperties() {
    std::vector<TPublishedProperty> properties;
    for (const TFactDescription& fact : kFacts) {
        const TPropertyReader read = PropertyReader(fact.Fact);
        // The accessor pointer is captured by value and so outlives this pass of the loop. The
        // cast is unchecked: the component passed in must be a THostprobe.
        properties.push_back({fact.Name, [read](const TComponent& component) {
                                  return (static_cast<const THostprobe&>(component).*read)();
                              }});
    }
    return properties;
}

void THostprobe::Register() {
    RegisterComponentClass<THostprobe>("THostprobe");
}

} // namespace hostprobe
