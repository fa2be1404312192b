// The component classes registered by name, and creating a component of one
// for an owner.
#include "ComponentClasses.h"

#include <hostprobe/Exceptions.h>

#include <vector>

namespace hostprobe {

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
