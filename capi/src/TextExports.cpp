// hostprobe_fact_name, hostprobe_error_text, hostprobe_version and
// hostprobe_version_number: static texts and the version, the same for every
// caller.
#include <hostprobe/facts.h>

#include <hostprobe/facts/FactTable.h>

#if !defined(HOSTPROBE_VERSION) || !defined(HOSTPROBE_VERSION_MAJOR) ||                            \
    !defined(HOSTPROBE_VERSION_MINOR) || !defined(HOSTPROBE_VERSION_PATCH)
#error "HOSTPROBE_VERSION and its parts name the project's version; the build defines them"
#endif

namespace {

// By error code, from -1 down.
const char* const kErrorTexts[] = {
    "The number names no fact.",
    "An argument is invalid: a negative capacity, or no buffer with a capacity above 0.",
    "The registry value is not text.",
    "The registry value changed while it was read.",
    "There is not enough memory.",
    "The fact could not be read.",
};
constexpr int kErrorCount = sizeof kErrorTexts / sizeof kErrorTexts[0];
// This checks the count alone: the texts must stay in the order of the codes, since a code's place
// in the table is worked out from its number.
static_assert(HOSTPROBE_ERROR_FAILURE == -kErrorCount, "a text for every error code");

// A part of 100 would carry into the next one: 3.1.100 would give 30200, the same number as 3.2.0.
static_assert(HOSTPROBE_VERSION_MINOR < 100 && HOSTPROBE_VERSION_PATCH < 100,
              "each part of the version number has two digits");
constexpr int kVersionNumber =
    HOSTPROBE_VERSION_MAJOR * 10000 + HOSTPROBE_VERSION_MINOR * 100 + HOSTPROBE_VERSION_PATCH;
static_assert(kVersionNumber == HOSTPROBE_VERSION_NUMBER,
              "<hostprobe/facts.h> names the version the build makes: project() in CMakeLists.txt");

} // namespace

const char* HOSTPROBE_CALL hostprobe_fact_name(int fact) {
    // The range is tested before the table is indexed, so a negative number or one past the last
    // fact gives null.
    return fact >= 0 && fact < hostprobe::kFactCount ? hostprobe::kFacts[fact].Name : nullptr;
}

const char* HOSTPROBE_CALL hostprobe_error_text(int error) {
    if (error >= 0)
        return "No error.";
    // Leaving here for everything below the last code also keeps the negation below from
    // overflowing on INT_MIN.
    if (error < -kErrorCount)
        return "Unknown error.";
    // Code -1 takes entry 0 and code -6 takes entry 5, the last.
    return kErrorTexts[-error - 1];
}

const char* HOSTPROBE_CALL hostprobe_version() {
    return HOSTPROBE_VERSION;
}

int HOSTPROBE_CALL hostprobe_version_number() {
    return kVersionNumber;
}
