/* <hostprobe/facts.h> in C89 (built with -std=c89 -pedantic -Werror) against
 * the MinGW-w64 import library: every function, each fact as UTF-8 and its
 * length in UTF-16, "name=value" a line. */
#include <hostprobe/facts.h>

#include <stdio.h>
#include <stdlib.h>

int main(void) {
    int status = 0;
    int fact;
    printf("version=%s\n", hostprobe_version());
    for (fact = 0; fact < HOSTPROBE_FACT_COUNT; ++fact) {
        const int length = hostprobe_fact_utf8(fact, NULL, 0);
        const int units = hostprobe_fact_utf16(fact, NULL, 0);
        char* value;
        if (length < 0 || units < 0) {
            printf("%s: %s\n", hostprobe_fact_name(fact), hostprobe_error_text(length));
            status = 1;
            continue;
        }
        value = (char*)malloc((size_t)length + 1);
        if (value == NULL || hostprobe_fact_utf8(fact, value, length + 1) != length) {
            free(value);
            status = 1;
            continue;
        }
        printf("%s=%s\n", hostprobe_fact_name(fact), value);
        free(value);
    }
    if (hostprobe_fact_name(HOSTPROBE_FACT_COUNT) != NULL ||
        hostprobe_fact_utf8(-1, NULL, 0) != HOSTPROBE_ERROR_UNKNOWN_FACT)
        status = 1;
    return status;
}
