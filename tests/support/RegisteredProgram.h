#pragma once
// A program under test started on registration values of the test's choosing.
#include "RegistryFixtures.h"

#include <optional>
#include <utility>

// RegisteredOwner and RegisteredOrganization in the machine's registration key
// (NtCurrentVersion); a value left out stays as the machine has it.
struct Registration {
    std::optional<RegistryData> owner;
    std::optional<RegistryData> organization;
};

// Sets the registration values, then starts the program on them and waits for
// it, through `Program`, made from the arguments after the registration:
// DemoDriver.h's ShownDemo starts the demonstration program and waits until
// its main form shows; ConsoleRun.h's ConsoleProgram starts the console
// program at each run and waits for its end. When this object goes, the
// program goes first (ended, when still running), then the values are put
// back as they were.
template <class Program> class RegisteredProgram {
public:
    template <class... Arguments>
    explicit RegisteredProgram(const Registration& registration, Arguments&&... arguments) {
        if (registration.owner)
            FOwner.emplace(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOwner",
                           *registration.owner);
        if (registration.organization)
            FOrganization.emplace(HKEY_LOCAL_MACHINE, NtCurrentVersion, "RegisteredOrganization",
                                  *registration.organization);
        FProgram.emplace(std::forward<Arguments>(arguments)...);
    }

    Program& operator*() { return *FProgram; }
    const Program& operator*() const { return *FProgram; }
    Program* operator->() { return &*FProgram; }
    const Program* operator->() const { return &*FProgram; }

private:
    std::optional<OverriddenValue> FOwner;
    std::optional<OverriddenValue> FOrganization;
    std::optional<Program> FProgram;
};
