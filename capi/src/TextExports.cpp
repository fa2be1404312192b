// hostprobe_fact_name, hostprobe_error_text and hostprobe_version: static
// texts, the same for every caller.
#include <hostprobe/facts.h>

#include <hostprobe/facts/FactTable.h>

#ifndef HOSTPROBE_VERSION
#error "HOSTPROBE_VERSION names the project's version; the build defines it"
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
static_assert(HOSTPROBE_ERROR_FAILURE == -kErrorCount, "a text for every error code");

} // namespace

const char* HOSTPROBE_CALL hostprobe_fact_name(int fact) {
    return fact >= 0 && fact < hostprobe::kFactCount ? hostprobe::kFacts[fact].Name : nullptr;
}

const char* HOSTPROBE_CALL hostprobe_error_text(int error) {
    if (error >= 0)
        return "No error.";
    if (error < -kErrorCount)
        return "Unknown error.";
    return kErrorTexts[-error - 1];
}

const char* HOSTPROBE_CALL hostprobe_version() {
    return HOSTPROBE_VERSION;
}
