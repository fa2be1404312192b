/* hostprobe/facts.h: the facts Hostprobe reads about a Windows computer, from
 * C, C++ and any language that can call a DLL. The functions live in
 * hostprobe.dll; link its import library (hostprobe.lib for Visual Studio,
 * libhostprobe.dll.a for MinGW-w64) or find them by name with GetProcAddress.
 * Valid C89 and C++.
 *
 * A contract: the names, numbers and meanings below never change. A later
 * version may add facts after the last one (HOSTPROBE_FACT_COUNT grows with
 * them), error codes and functions.
 *
 * Each fact is read from the system when it is asked for, by the rules of
 * the C++ component THostprobe: the same texts, registry rules and version
 * format. The texts are UTF-8 or UTF-16, whatever the calling program's ANSI
 * code page: a name in any script comes through whole.
 *
 * Every function may be called from any number of threads at once: a call
 * writes nothing but the caller's buffer. No function throws, aborts or ends
 * the program; every failure is a return value.
 */
#ifndef HOSTPROBE_FACTS_H
#define HOSTPROBE_FACTS_H

#include <stddef.h> /* wchar_t */

/* The calling convention of every function: Windows' own (__stdcall) on
 * 32-bit x86, as the system's DLLs have it and as P/Invoke and ctypes.WinDLL
 * expect; on 64-bit Windows there is only one. The names are exported plain
 * on both (hostprobe_fact_utf8, with no @12). */
#if defined(_WIN32) && (defined(_M_IX86) || defined(__i386__))
#define HOSTPROBE_CALL __stdcall
#else
#define HOSTPROBE_CALL
#endif

/* The version this header describes, MAJOR * 10000 + MINOR * 100 + PATCH
 * (30100 for 3.1.0): compare it with hostprobe_version_number(). */
#define HOSTPROBE_VERSION_NUMBER 30100

/* The facts, by number. */
#define HOSTPROBE_COMPUTER_NAME 0 /* the computer's NetBIOS name (GetComputerNameW) */
#define HOSTPROBE_USER_NAME 1     /* the user running the program (GetUserNameW) */
#define HOSTPROBE_WIN_DIR 2       /* the Windows directory (GetWindowsDirectoryW) */
#define HOSTPROBE_SYS_DIR 3       /* the system directory (GetSystemDirectoryW) */
#define HOSTPROBE_REG_OWNER 4     /* the registered owner (RegisteredOwner, below) */
#define HOSTPROBE_REG_COMPANY 5   /* the registered organization (RegisteredOrganization) */
#define HOSTPROBE_OS_VERSION 6    /* "major.minor (build.service pack)", below */
#define HOSTPROBE_OS_PLATFORM 7   /* "Windows 3.1", "Windows 95", "Windows NT" or "" */
#define HOSTPROBE_FACT_COUNT 8    /* the facts are 0 to HOSTPROBE_FACT_COUNT - 1 */

/* The error codes: negative return values. */
#define HOSTPROBE_ERROR_UNKNOWN_FACT (-1)     /* the fact's number is not one of the above */
#define HOSTPROBE_ERROR_INVALID_ARGUMENT (-2) /* a negative capacity, or NULL with capacity > 0 */
#define HOSTPROBE_ERROR_NOT_TEXT (-3)         /* the registry value is of a type other than text */
#define HOSTPROBE_ERROR_CHANGED (-4)          /* the registry value changed while it was read */
#define HOSTPROBE_ERROR_OUT_OF_MEMORY (-5)    /* no memory to read the value */
#define HOSTPROBE_ERROR_FAILURE (-6)          /* any other failure */

#ifdef __cplusplus
extern "C" {
#endif

/* Reads fact number `fact` from the system, now, into `buffer`, which holds
 * `capacity` code units: bytes of UTF-8 (hostprobe_fact_utf8), wchar_t of
 * UTF-16 (hostprobe_fact_utf16).
 *
 * The arguments are checked in this order: `fact` must be a number of a fact
 * (HOSTPROBE_ERROR_UNKNOWN_FACT otherwise); then `capacity` must not be
 * negative, and `buffer` may be NULL only when `capacity` is 0
 * (HOSTPROBE_ERROR_INVALID_ARGUMENT otherwise). Then the fact is read.
 *
 * Returns the value's length in code units, without its NUL (0 or more), or
 * a negative error code. The buffer then holds the value with its NUL when
 * that length is below `capacity`; otherwise, and after any error, it holds
 * an empty string, when `buffer` is not NULL and `capacity` is at least 1.
 * Nothing is ever written at or past buffer[capacity]. So
 * hostprobe_fact_utf8(fact, NULL, 0) asks for the length, and a buffer of
 * the length plus 1 takes the value (unless it changed in between: compare
 * the lengths of the two calls).
 *
 * What each fact is:
 * - A name or a directory longer than the usual buffer comes back whole; a
 *   query the system fails gives an empty text (length 0).
 * - HOSTPROBE_REG_OWNER and HOSTPROBE_REG_COMPANY are read under
 *   HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion
 *   (...\Windows\CurrentVersion on Windows 95, 98 and ME), in the machine's
 *   own (64-bit) registry view, also from a 32-bit program. REG_SZ and
 *   REG_EXPAND_SZ data reads up to its first NUL, unexpanded, and data
 *   without a NUL whole; a missing value or one with no data reads as empty.
 *   Any other type with data gives HOSTPROBE_ERROR_NOT_TEXT, and a value that
 *   changed between the two queries that read it HOSTPROBE_ERROR_CHANGED
 *   (ask again). Only these two facts can give those errors; one of them
 *   failing changes nothing for the others.
 * - HOSTPROBE_OS_VERSION is "%d.%d (%d.%s)": the major and minor version,
 *   the build's low 16 bits and the service pack, as Windows tells the
 *   calling program. That depends on the program's manifest, not on the DLL:
 *   Windows 8.1 and later tell a program whose manifest does not declare them
 *   6.2 (9200.), on Windows 10 and 11 too.
 * - hostprobe_fact_utf8 gives the UTF-16 value converted to UTF-8 by
 *   Windows' own conversion: UTF-16 that is not well formed (a lone
 *   surrogate in a registry value) converts as Windows converts it.
 */
int HOSTPROBE_CALL hostprobe_fact_utf8(int fact, char* buffer, int capacity);
int HOSTPROBE_CALL hostprobe_fact_utf16(int fact, wchar_t* buffer, int capacity);

/* The name of fact number `fact`, as the console program hostprobe.exe and
 * its JSON call it: "ComputerName", "UserName", "WinDir", "SysDir",
 * "RegOwner", "RegCompany", "OSVersion", "OSPlatform". NULL for a number that
 * names no fact. The text is static: never free it. */
const char* HOSTPROBE_CALL hostprobe_fact_name(int fact);

/* A short English sentence saying what the value `error` returned by a
 * function above means; for 0 or more (a length) "No error.", for a negative
 * number that is no error code "Unknown error.". Never NULL; static. */
const char* HOSTPROBE_CALL hostprobe_error_text(int error);

/* The library's version, "major.minor.patch" (for example "3.1.0"); static. */
const char* HOSTPROBE_CALL hostprobe_version(void);

/* The library's version as a number, MAJOR * 10000 + MINOR * 100 + PATCH
 * (30100 for 3.1.0), as HOSTPROBE_VERSION_NUMBER gives that of the header: a
 * program may refuse a DLL older than the header it was built with. Since
 * 3.1.0: in an older DLL, GetProcAddress finds no such function. */
int HOSTPROBE_CALL hostprobe_version_number(void);

#ifdef __cplusplus
}
#endif

#endif /* HOSTPROBE_FACTS_H */
