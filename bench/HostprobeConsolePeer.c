/* The console program written by hand in plain C, as a peer for the benchmark:
   the same system calls as hostprobe.exe in the same order (each fact read on
   its own), the same readable list, written to standard output in one piece.
   No class library, no C++. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

typedef BOOL(WINAPI* IsWow64ProcessFn)(HANDLE, PBOOL);

/* The version record; FALSE when the query fails. */
static BOOL ReadVersion(OSVERSIONINFOA* info) {
    memset(info, 0, sizeof *info);
    info->dwOSVersionInfoSize = sizeof *info;
    return GetVersionExA(info);
}

/* One registration value, read on its own as hostprobe.exe reads it: the
   platform's key in the 64-bit view, the size, then the data. */
static void ReadRegistration(const char* name, char* value, DWORD valueSize) {
    OSVERSIONINFOA info;
    const DWORD platform = ReadVersion(&info) ? info.dwPlatformId : 0;
    const char* path =
        platform == VER_PLATFORM_WIN32_WINDOWS ? "SOFTWARE\\Microsoft\\Windows\\CurrentVersion"
        : platform == VER_PLATFORM_WIN32_NT    ? "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"
                                               : "";
    REGSAM access = KEY_READ;
    BOOL wow64 = FALSE;
    IsWow64ProcessFn isWow64 =
        (IsWow64ProcessFn)(void*)GetProcAddress(GetModuleHandleA("kernel32.dll"), "IsWow64Process");
    if (isWow64 && isWow64(GetCurrentProcess(), &wow64) && wow64)
        access |= KEY_WOW64_64KEY;
    HKEY key;
    value[0] = '\0';
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, access, &key) != ERROR_SUCCESS)
        return;
    DWORD size = 0;
    if (RegQueryValueExA(key, name, NULL, NULL, NULL, &size) == ERROR_SUCCESS && size > 0 &&
        size < valueSize &&
        RegQueryValueExA(key, name, NULL, NULL, (LPBYTE)value, &size) == ERROR_SUCCESS)
        value[size] = '\0';
    RegCloseKey(key);
}

/* Writes one line into the `room` bytes at `out` and returns its length, cut
   to what fits. Labels padded to the widest ("Registered Company:") and two
   blanks. */
static size_t Line(char* out, size_t room, const char* label, const char* value) {
    const int length = value[0] ? snprintf(out, room, "%-20s%s\r\n", label, value)
                                : snprintf(out, room, "%s\r\n", label);
    if (length < 0 || room == 0)
        return 0;
    return (size_t)length < room ? (size_t)length : room - 1;
}

int main(void) {
    char computer[MAX_COMPUTERNAME_LENGTH + 1] = "", user[257] = "", sysDir[MAX_PATH + 1] = "",
                                            winDir[MAX_PATH + 1] = "", owner[512], company[512],
                                            version[160] = "";
    const char* platformName = "";
    DWORD size = sizeof computer;
    GetComputerNameA(computer, &size);
    size = sizeof user;
    GetUserNameA(user, &size);
    GetWindowsDirectoryA(winDir, sizeof winDir);
    GetSystemDirectoryA(sysDir, sizeof sysDir);
    ReadRegistration("RegisteredOwner", owner, sizeof owner);
    ReadRegistration("RegisteredOrganization", company, sizeof company);
    OSVERSIONINFOA info;
    if (ReadVersion(&info))
        snprintf(version, sizeof version, "%d.%d (%d.%s)", (int)info.dwMajorVersion,
                 (int)info.dwMinorVersion, (int)(info.dwBuildNumber & 0xFFFF), info.szCSDVersion);
    if (ReadVersion(&info))
        platformName = info.dwPlatformId == 0   ? "Windows 3.1"
                       : info.dwPlatformId == 1 ? "Windows 95"
                       : info.dwPlatformId == 2 ? "Windows NT"
                                                : "";

    char text[4096];
    size_t used = 0;
    used += Line(text + used, sizeof text - used, "Computer Name:", computer);
    used += Line(text + used, sizeof text - used, "User Name:", user);
    used += Line(text + used, sizeof text - used, "Windows Dir:", winDir);
    used += Line(text + used, sizeof text - used, "Windows System Dir:", sysDir);
    used += Line(text + used, sizeof text - used, "Registered Owner:", owner);
    used += Line(text + used, sizeof text - used, "Registered Company:", company);
    used += Line(text + used, sizeof text - used, "Windows Version:", version);
    used += Line(text + used, sizeof text - used, "Platform:", platformName);
    DWORD written;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, (DWORD)used, &written, NULL);
    return 0;
}
