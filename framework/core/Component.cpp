/*
 * Keeps the ownership tree of components and a registry of factories by class name. Insert and
 * Remove change the owner's list and the child's owner pointer together, so destruction can start
 * from either end. A class must be registered before CreateComponent can make it.
 */
#include "Component.h"

#include "Exceptions.h"
#include "TextConversions.h"

#include <algorithm>
#include <map>

TComponent::TComponent(TComponent* owner) {
    if (owner)
        owner->Insert(this);
}

TComponent::~TComponent() {
    DestroyComponents();
    if (FOwner)
        FOwner->Remove(this);
}

void TComponent::DestroyComponents() noexcept {
    // The owner of a component is the one place that deletes it.
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        // Unlinking first clears the child's owner, so its destructor does not call Remove on this
        // list again.
        Remove(last);
        delete last;
    }
}

void TComponent::Insert(TComponent* component) {
    FComponents.push_back(component);
    component->FOwner = this;
}

void TComponent::Remove(TComponent* component) {
    auto it = std::find(FComponents.begin(), FComponents.end(), component);
    if (it != FComponents.end())
        FComponents.erase(it);
    component->FOwner = nullptr;
}

TComponent* TComponent::FindComponent(const Text& name) const {
    // Components without a name hold an empty one, and an empty search must not match them.
    if (name.empty())
        return nullptr;
    for (TComponent* component : FComponents)
        if (SameTextIgnoringCase(component->Name(), name))
            return component;
    return nullptr;
}

bool TComponent::SetProperty(const Text& name, const Text& value) {
    if (name == "Name") {
        SetName(value);
        return true;
    }
    // One coordinate arrives at a time, so the other is passed back unchanged.
    if (name == "Left" || name == "Top") {
        const int number = StrToInt(value);
        if (name == "Left")
            SetDesignPosition(number, FDesignTop);
        else
            SetDesignPosition(FDesignLeft, number);
        return true;
    }
    return false;
}

namespace {
std::map<Text, TComponentFactory>& ComponentClasses() {
    // Built at first use, so a registration made during another source file's static
    // initialization finds the map ready.
    static std::map<Text, TComponentFactory> classes;
    return classes;
}
} // namespace

void RegisterComponentClass(const Text& className, TComponentFactory factory) {
    // Registering a name again replaces its earlier factory.
    ComponentClasses()[className] = std::move(factory);
}

bool IsComponentClassRegistered(const Text& className) {
    return ComponentClasses().count(className) != 0;
}

TComponent* CreateComponent(const Text& className, TComponent* owner) {
    auto it = ComponentClasses().find(className);
    if (it == ComponentClasses().end())
        Raise(EClassNotFound(FormatMessage1("Class %s not found", className)));
    return it->second(owner);
}
