#include <hostprobe/Component.h>

#include <hostprobe/Exceptions.h>
#include <hostprobe/TextConversions.h>

#include "ComponentClasses.h"

#include <algorithm>

namespace hostprobe {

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
    // A component that is not drawn has a position but no size.
    if (name == "Left" || name == "Top") {
        TBounds position = {FDesignLeft, FDesignTop, 0, 0};
        SetBoundsProperty(position, name, value);
        SetDesignPosition(position.Left, position.Top);
        return true;
    }
    return false;
}

bool SetBoundsProperty(TBounds& bounds, const Text& name, const Text& value) {
    int* member = name == "Left"     ? &bounds.Left
                  : name == "Top"    ? &bounds.Top
                  : name == "Width"  ? &bounds.Width
                  : name == "Height" ? &bounds.Height
                                     : nullptr;
    if (!member)
        return false;
    *member = IntFromText(value);
    return true;
}

namespace {
struct TComponentClass {
    Text Name;
    TComponentFactory Create;
};

// A program registers a handful of classes, so a list searched in order
// serves, without the code of a tree.
std::vector<TComponentClass>& ComponentClasses() {
    static std::vector<TComponentClass> classes;
    return classes;
}

TComponentClass* FindRegisteredClass(const Text& className) {
    for (TComponentClass& componentClass : ComponentClasses())
        if (componentClass.Name == className)
            return &componentClass;
    return nullptr;
}
} // namespace

void RegisterComponentClass(const Text& className, TComponentFactory factory) {
    if (TComponentClass* registered = FindRegisteredClass(className))
        registered->Create = std::move(factory);
    else
        ComponentClasses().push_back({className, std::move(factory)});
}

const TComponentFactory& ComponentFactory(const Text& className) {
    const TComponentClass* componentClass = FindRegisteredClass(className);
    if (!componentClass)
        Raise(EClassNotFound(FormatMessage1("Class %s not found", className)));
    return componentClass->Create;
}

TComponent& CreateOwnedComponent(const Text& className, TComponent& owner) {
    return *ComponentFactory(className)(&owner); // entered in the owner's list
}

} // namespace hostprobe
