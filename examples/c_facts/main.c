/* Prints every fact hostprobe.dll reads, one a line, as UTF-8. A fact that
 * cannot be read is named on standard error with the reason, and the program
 * then ends with exit code 1. */
#include <hostprobe/facts.h>

#include <stdio.h>
#include <stdlib.h>

/* How many times a fact is read again when its registry value changed while
 * it was read (someone was writing it) before the program gives up. */
#define CHANGED_RETRIES 5

/* Reads a fact into memory of its own (free it), asking for its length
 * first; `result` gets the length or the error code. */
static char* read_fact(int fact, int* result) {
    char* value = NULL;
    int capacity = 0;
    int retries = 0;
    for (;;) {
        const int length = hostprobe_fact_utf8(fact, value, capacity);
        if (length == HOSTPROBE_ERROR_CHANGED && retries < CHANGED_RETRIES) {
            ++retries; /* the value changed while it was read: ask again */
            continue;
        }
        if (length < capacity || length < 0) {
            *result = length;
            return value;
        }
        /* The first call, or the value grew in between: make room, ask again. */
        free(value);
        capacity = length + 1;
        value = malloc((size_t)capacity);
        if (value == NULL) {
            *result = HOSTPROBE_ERROR_OUT_OF_MEMORY;
            return NULL;
        }
    }
}

int main(void) {
    int status = 0;
    int fact;
    for (fact = 0; fact < HOSTPROBE_FACT_COUNT; ++fact) {
        int result = 0;
        char* value = read_fact(fact, &result);
        if (result >= 0) {
            printf("%s: %s\n", hostprobe_fact_name(fact), value);
        } else {
            fprintf(stderr, "c_facts: %s: %s\n", hostprobe_fact_name(fact),
                    hostprobe_error_text(result));
            status = 1;
        }
        free(value);
    }
    return status;
}
