/*
 * Keeps the tree of owned components and sets their properties from text. An owner's list and a
 * component's FOwner are two sides of one link, which Insert and Remove change together; deletion
 * follows the list, from an owner down to what it owns. SetProperty leaves the parsing of
 * positions to SetBoundsProperty.
 */
#include <hostprobe/Component.h>

#include <hostprobe/TextConversions.h>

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
        // Unlinked first, so that the destructor finds no owner and does not call Remove on this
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
        // Starts from both current values, so setting one keeps the other: at (5, 7), "Left" with
        // "12" gives (12, 7).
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
    // An unknown name is refused before the value is parsed, so only a known one can raise
    // EConvertError.
    if (!member)
        return false;
    *member = IntFromText(value);
    return true;
}

} // namespace hostprobe
