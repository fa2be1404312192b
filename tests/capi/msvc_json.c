/* A program of the Visual Studio ABI on hostprobe.dll, built here without
 * Visual Studio: clang compiles it for *-pc-windows-msvc against
 * <hostprobe/facts.h> and its own headers alone (-ffreestanding
 * -nostdlibinc), lld-link links it against hostprobe.lib, with its own entry
 * point and no C run time. It writes the facts as hostprobe.exe --json does,
 * byte for byte: the same members, escaping and CR LF line ends; a fact that
 * cannot be read is left out, and the exit code is then 1. */
#include <hostprobe/facts.h>

/* The few Win32 functions it needs, declared by hand. */
typedef void* HANDLE;
#define STD_OUTPUT_HANDLE ((unsigned long)-11)
__declspec(dllimport) HANDLE __stdcall GetStdHandle(unsigned long which);
__declspec(dllimport) int __stdcall WriteFile(HANDLE file, const void* data, unsigned long size,
                                              unsigned long* written, void* overlapped);
__declspec(dllimport) __declspec(noreturn) void __stdcall ExitProcess(unsigned int code);

static char output[1 << 20];
static unsigned long used;
static char value[1 << 18];
static int failed;

static void put(const char* text, unsigned long length) {
    unsigned long i;
    for (i = 0; i < length; ++i) {
        if (used == sizeof output) {
            failed = 1;
            return;
        }
        output[used++] = text[i];
    }
}

static unsigned long text_length(const char* text) {
    unsigned long length = 0;
    while (text[length])
        ++length;
    return length;
}

static void put_text(const char* text) {
    put(text, text_length(text));
}

/* A JSON string: the quote, the backslash and every control character
 * escaped, nothing else changed. */
static void put_json_string(const char* text, unsigned long length) {
    static const char digits[] = "0123456789abcdef";
    unsigned long i;
    put("\"", 1);
    for (i = 0; i < length; ++i) {
        const unsigned char c = (unsigned char)text[i];
        char escaped[6] = {'\\', 'u', '0', '0', 0, 0};
        switch (c) {
        case '"':
            put("\\\"", 2);
            break;
        case '\\':
            put("\\\\", 2);
            break;
        case '\b':
            put("\\b", 2);
            break;
        case '\f':
            put("\\f", 2);
            break;
        case '\n':
            put("\\n", 2);
            break;
        case '\r':
            put("\\r", 2);
            break;
        case '\t':
            put("\\t", 2);
            break;
        default:
            if (c < 0x20) {
                escaped[4] = digits[c >> 4];
                escaped[5] = digits[c & 0xF];
                put(escaped, 6);
            } else {
                put(&text[i], 1);
            }
        }
    }
    put("\"", 1);
}

void mainCRTStartup(void) {
    int fact;
    int members = 0;
    unsigned long written = 0;
    put_text("{\r\n");
    for (fact = 0; fact < HOSTPROBE_FACT_COUNT; ++fact) {
        const int length = hostprobe_fact_utf8(fact, value, (int)sizeof value);
        if (length < 0 || length >= (int)sizeof value) {
            failed = 1;
            continue;
        }
        if (members++ > 0)
            put_text(",\r\n");
        put_text("  ");
        put_json_string(hostprobe_fact_name(fact), text_length(hostprobe_fact_name(fact)));
        put_text(": ");
        put_json_string(value, (unsigned long)length);
    }
    put_text(members > 0 ? "\r\n}\r\n" : "}\r\n");
    if (!WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), output, used, &written, 0) || written != used)
        failed = 1;
    ExitProcess(failed ? 1 : 0);
}
