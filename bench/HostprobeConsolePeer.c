/* The console program written by hand in plain C, as a peer for the benchmark:
   the same system calls as hostprobe.exe in the same order, the same readable
   list, written to standard output in one piece. No class library, no C++. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

typedef BOOL(WINAPI* IsWow64ProcessFn)(HANDLE, PBOOL);

static void ReadRegistration(DWORD platform, char* owner, DWORD ownerSize, char* company,
                             DWORD companySize) {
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
    owner[0] = company[0] = '\0';
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path, 0, access, &key) != ERROR_SUCCESS)
        return;
    DWORD size = ownerSize - 1;
    if (RegQueryValueExA(key, "RegisteredOwner", NULL, NULL, (LPBYTE)owner, &size) == ERROR_SUCCESS)
        owner[size] = '\0';
    size = companySize - 1;
    if (RegQueryValueExA(key, "RegisteredOrganization", NULL, NULL, (LPBYTE)company, &size) ==
        ERROR_SUCCESS)
        company[size] = '\0';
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
    GetSystemDirectoryA(sysDir, sizeof sysDir);
    GetWindowsDirectoryA(winDir, sizeof winDir);

    OSVERSIONINFOA info;
    memset(&info, 0, sizeof info);
    info.dwOSVersionInfoSize = sizeof info;
    DWORD platform = 0;
    if (GetVersionExA(&info)) {
        snprintf(version, sizeof version, "%d.%d (%d.%s)", (int)info.dwMajorVersion,
                 (int)info.dwMinorVersion, (int)(info.dwBuildNumber & 0xFFFF), info.szCSDVersion);
        platform = info.dwPlatformId;
        platformName = platform == 0   ? "Windows 3.1"
                       : platform == 1 ? "Windows 95"
                       : platform == 2 ? "Windows NT"
                                       : "";
    }
    ReadRegistration(platform, owner, sizeof owner, company, sizeof company);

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
