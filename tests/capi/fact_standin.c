/* A stand-in for hostprobe.dll on the machine that builds it (Linux): its two
 * fact functions with the argument checks and buffer rules of
 * <hostprobe/facts.h>, over fixed facts, and the DLL's own texts
 * (capi/src/TextExports.cpp, built with it), so that the callers the guide
 * and the examples show (docs/c-interface.md's Python, examples/c_facts) run
 * here as they would on Windows. The environment makes the registration
 * misbehave:
 *   HOSTPROBE_STANDIN_CHANGED=<n>  RegOwner's first n reads give
 *                                  HOSTPROBE_ERROR_CHANGED;
 *   HOSTPROBE_STANDIN_GROWING=1    RegOwner is longer from its second read on
 *                                  (someone wrote it in between);
 *   HOSTPROBE_STANDIN_NOT_TEXT=1   RegCompany is not text.
 * wchar_t has 32 bits here: hostprobe_fact_utf16 gives UTF-32 units, as
 * Python's ctypes.c_wchar has them here. */
#include <hostprobe/facts.h>

#include <stdlib.h>
#include <string.h>
#include <wchar.h>

/* Each fact in UTF-8 and in wchar_t; RegCompany is empty, as it is by default
 * on Windows. */
static const char* const utf8_values[HOSTPROBE_FACT_COUNT] = {
    "PROBE-PC",
    "Ada",
    "C:\\windows",
    "C:\\windows\\system32",
    "J\xc3\xbcrgen \xe5\xb1\xb1\xe7\x94\xb0",
    "",
    "6.1 (7601.Service Pack 1)",
    "Windows NT",
};
static const wchar_t* const wide_values[HOSTPROBE_FACT_COUNT] = {
    L"PROBE-PC",
    L"Ada",
    L"C:\\windows",
    L"C:\\windows\\system32",
    L"J\u00fcrgen \u5c71\u7530",
    L"",
    L"6.1 (7601.Service Pack 1)",
    L"Windows NT",
};
static const char grown_utf8[] = "J\xc3\xbcrgen \xe5\xb1\xb1\xe7\x94\xb0, Countess of Lovelace";
static const wchar_t grown_wide[] = L"J\u00fcrgen \u5c71\u7530, Countess of Lovelace";

static int owner_reads = 0;

static int setting(const char* name) {
    const char* value = getenv(name);
    return value ? atoi(value) : 0;
}

/* The header's checks, in its order; the registration's misbehaviour; then
 * which of the two texts the fact has now (0: its value, 1: the grown one). */
static int check_and_pick(int fact, const void* buffer, int capacity, int* grown) {
    *grown = 0;
    if (fact < 0 || fact >= HOSTPROBE_FACT_COUNT)
        return HOSTPROBE_ERROR_UNKNOWN_FACT;
    if (capacity < 0 || (buffer == NULL && capacity > 0))
        return HOSTPROBE_ERROR_INVALID_ARGUMENT;
    if (fact == HOSTPROBE_REG_COMPANY && setting("HOSTPROBE_STANDIN_NOT_TEXT"))
        return HOSTPROBE_ERROR_NOT_TEXT;
    if (fact == HOSTPROBE_REG_OWNER) {
        ++owner_reads;
        if (owner_reads <= setting("HOSTPROBE_STANDIN_CHANGED"))
            return HOSTPROBE_ERROR_CHANGED;
        *grown = owner_reads > 1 && setting("HOSTPROBE_STANDIN_GROWING");
    }
    return 0;
}

/* The header's buffer rules, for units of `unit` bytes: an empty string from
 * the start, then after the checks the value and its NUL when they fit. */
static int deliver(int checked, void* buffer, int capacity, size_t unit, const void* value,
                   int length) {
    if (buffer != NULL && capacity >= 1)
        memset(buffer, 0, unit);
    if (checked < 0)
        return checked;
    if (length < capacity)
        memcpy(buffer, value, ((size_t)length + 1) * unit);
    return length;
}

int HOSTPROBE_CALL hostprobe_fact_utf8(int fact, char* buffer, int capacity) {
    int grown;
    const int checked = check_and_pick(fact, buffer, capacity, &grown);
    const char* value = checked < 0 ? "" : grown ? grown_utf8 : utf8_values[fact];
    return deliver(checked, buffer, capacity, sizeof *buffer, value, (int)strlen(value));
}

int HOSTPROBE_CALL hostprobe_fact_utf16(int fact, wchar_t* buffer, int capacity) {
    int grown;
    const int checked = check_and_pick(fact, buffer, capacity, &grown);
    const wchar_t* value = checked < 0 ? L"" : grown ? grown_wide : wide_values[fact];
    return deliver(checked, buffer, capacity, sizeof *buffer, value, (int)wcslen(value));
}
