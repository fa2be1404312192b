#pragma once
// TComponent: the base of every component. A component may have an owner,
// which lists the components it owns in the order they were created and
// destroys them when it is destroyed itself. Components are also created by
// class name (the form resource reader does so) through a registry of
// component classes.

#include <hostprobe/Text.h>

#include <functional>
#include <memory>
#include <vector>

namespace hostprobe {

class TComponent;

// Where a component sits and how big it is, in pixels.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
};

// Sets the member of `bounds` that `name` names ("Left", "Top", "Width" or
// "Height") from the whole number `value`, as a layout gives it; false for
// any other name. Raises EConvertError for a value that is no whole number.
bool SetBoundsProperty(TBounds& bounds, const Text& name, const Text& value);

// A component's published property: its name and how to read it as text.
struct TPublishedProperty {
    const char* Name;
    std::function<Text(const TComponent&)> Read;
};

class TComponent {
public:
    // Enters the new component in `owner`'s list; `owner` may be null.
    explicit TComponent(TComponent* owner);
    // Destroys the owned components (the last created first), then leaves the
    // owner's list.
    virtual ~TComponent();
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    virtual const char* ClassName() const { return "TComponent"; }

    TComponent* Owner() const { return FOwner; }
    const Text& Name() const { return FName; }
    virtual void SetName(const Text& name) { FName = name; }

    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    TComponent* Components(int index) const { return FComponents.at(static_cast<size_t>(index)); }
    // The owned component with this name (case-insensitive), or null.
    TComponent* FindComponent(const Text& name) const;

    // Where a non-visual component sits on its form at design time.
    int DesignLeft() const { return FDesignLeft; }
    int DesignTop() const { return FDesignTop; }
    void SetDesignPosition(int left, int top) {
        FDesignLeft = left;
        FDesignTop = top;
    }

    // The published, read-only properties, in declaration order. None here.
    virtual std::vector<TPublishedProperty> PublishedProperties() const { return {}; }

    // Sets a property by name from a form resource. Handles Name, and Left and
    // Top as the design position; returns false for a name it does not know.
    virtual bool SetProperty(const Text& name, const Text& value);

protected:
    // Destroys the owned components, the last created first. A component
    // that must tear down its owned components early (while it is still
    // whole) calls this from its own destructor.
    void DestroyComponents() noexcept;

private:
    void Insert(TComponent* component);
    void Remove(TComponent* component);

    TComponent* FOwner = nullptr;
    Text FName;
    std::vector<TComponent*> FComponents; // owned; see the destructor
    int FDesignLeft = 0;
    int FDesignTop = 0;
};

// Component classes known by name. A factory makes a new component of its
// class with the owner it is given (null for none), as `new T(owner)` does.
using TComponentFactory = std::function<TComponent*(TComponent* owner)>;

void RegisterComponentClass(const Text& className, TComponentFactory factory);

template <class T> void RegisterComponentClass(const Text& className) {
    RegisterComponentClass(className, [](TComponent* owner) -> TComponent* {
        return new T(owner); // the owner, or the caller of the factory, takes it over
    });
}

// Creates a component of a registered class with no owner: the caller owns
// it. Raises EClassNotFound for an unknown name.
std::unique_ptr<TComponent> CreateComponent(const Text& className);
// Creates a component of a registered class owned by `owner`, which destroys
// it. Raises EClassNotFound for an unknown name.
TComponent& CreateOwnedComponent(const Text& className, TComponent& owner);

} // namespace hostprobe
