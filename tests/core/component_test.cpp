// Components: an owner lists what it owns in creation order and finds it by
// name; classes are created by their registered name.
#include <hostprobe/Component.h>
#include <hostprobe/Exceptions.h>

#include <gtest/gtest.h>

#include <memory>

using namespace hostprobe;

namespace {

class TListedComponent : public TComponent {
public:
    using TComponent::TComponent;
    const char* ClassName() const override { return "TListedComponent"; }
};

TEST(ComponentOwnership, ListsWhatItOwnsInCreationOrderAndFindsItByName) {
    TComponent owner(nullptr);
    TComponent* first = new TComponent(&owner); // owned: the owner deletes it
    TComponent* second = new TComponent(&owner);
    second->SetName("hostprobe");
    ASSERT_EQ(owner.ComponentCount(), 2);
    EXPECT_EQ(owner.Components(0), first);
    EXPECT_EQ(owner.Components(1), second);
    EXPECT_EQ(owner.FindComponent("HOSTPROBE"), second);
    EXPECT_EQ(second->Owner(), &owner);
}

TEST(ComponentClasses, CreatedByTheirRegisteredNameOrEClassNotFound) {
    RegisterComponentClass<TListedComponent>("TListedComponent");
    TComponent owner(nullptr);
    TComponent& created = CreateOwnedComponent("TListedComponent", owner);
    EXPECT_STREQ(created.ClassName(), "TListedComponent");
    EXPECT_EQ(created.Owner(), &owner);
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), &created);
    EXPECT_THROW(CreateOwnedComponent("TNoSuchClass", owner), EClassNotFound);
    EXPECT_EQ(owner.ComponentCount(), 1);

    // Without an owner, the caller holds it.
    const std::unique_ptr<TComponent> unowned = CreateComponent("TListedComponent");
    ASSERT_NE(unowned, nullptr);
    EXPECT_STREQ(unowned->ClassName(), "TListedComponent");
    EXPECT_EQ(unowned->Owner(), nullptr);
    EXPECT_THROW(CreateComponent("TNoSuchClass"), EClassNotFound);
}

} // namespace
