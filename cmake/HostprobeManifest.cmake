# hostprobe_add_manifest(<target> [DPI_AWARE unaware|system|per-monitor-v2])
#
# Gives a Windows program its application manifest in one step:
#   - the compatibility section lists Windows Vista, 7, 8, 8.1 and 10/11, so
#     Windows tells the program the version it runs on (without it, Windows
#     8.1 and later tell a program 6.2, build 9200);
#   - the ANSI code page is UTF-8 (Windows 10 version 1903 and later; older
#     Windows keep the system's code page), so names in any script come
#     through the ANSI calls whole;
#   - the DPI awareness asked for: unaware (the default; Windows scales the
#     program's windows as pictures), system (the program scales itself to
#     the screen's pixels per inch when it starts) or per-monitor-v2 (it
#     also follows each monitor's, as a form of the forms library does at
#     WM_DPICHANGED; Windows 10 version 1703 and later scale its frames too).
#     per-monitor-v2 declares the older forms as well, for the Windows that
#     know no better: per-monitor on Windows 8.1 and 10 before 1703, system
#     on Vista to 8. per-monitor, its earlier name, writes the same.
# The manifest and a resource script that holds it are written into the
# build tree, and the script is added to the target's sources, beside any
# resource script of its own (which must then hold no manifest). The project
# compiles resources: project(<name> LANGUAGES CXX RC).
function(hostprobe_add_manifest target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DPI_AWARE" "")
  if(arg_UNPARSED_ARGUMENTS OR NOT TARGET ${target})
    message(FATAL_ERROR
      "usage: hostprobe_add_manifest(<target> [DPI_AWARE unaware|system|per-monitor-v2])")
  endif()
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "EXECUTABLE")
    message(FATAL_ERROR "hostprobe_add_manifest: ${target} is not a program")
  endif()
  get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
  if(NOT MSVC AND NOT "RC" IN_LIST languages)
    message(FATAL_ERROR "hostprobe_add_manifest: the manifest is a resource, and ${target}'s "
                        "project compiles none: add RC to its languages, "
                        "project(<name> LANGUAGES CXX RC)")
  endif()
  if(NOT arg_DPI_AWARE)
    set(arg_DPI_AWARE unaware)
  endif()

  set(settings "      <activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8</activeCodePage>\n")
  if(arg_DPI_AWARE STREQUAL "system")
    string(APPEND settings "      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true</dpiAware>\n")
  elseif(arg_DPI_AWARE STREQUAL "per-monitor-v2" OR arg_DPI_AWARE STREQUAL "per-monitor")
    string(APPEND settings
      "      <dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>\n"
      "      <dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>\n")
  elseif(NOT arg_DPI_AWARE STREQUAL "unaware")
    message(FATAL_ERROR "hostprobe_add_manifest: DPI_AWARE is unaware, system or "
                        "per-monitor-v2, not ${arg_DPI_AWARE}")
  endif()

  set(manifest "${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest")
  file(CONFIGURE OUTPUT "${manifest}" @ONLY CONTENT [[
<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<assembly xmlns="urn:schemas-microsoft-com:asm.v1" manifestVersion="1.0">
  <trustInfo xmlns="urn:schemas-microsoft-com:asm.v3">
    <security>
      <requestedPrivileges>
        <requestedExecutionLevel level="asInvoker" uiAccess="false"/>
      </requestedPrivileges>
    </security>
  </trustInfo>
  <compatibility xmlns="urn:schemas-microsoft-com:compatibility.v1">
    <application>
      <!-- Windows Vista -->
      <supportedOS Id="{e2011457-1546-43c5-a5fe-008deee3d3f0}"/>
      <!-- Windows 7 -->
      <supportedOS Id="{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"/>
      <!-- Windows 8 -->
      <supportedOS Id="{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}"/>
      <!-- Windows 8.1 -->
      <supportedOS Id="{1f676c76-80e1-4239-95bb-83d0f6d0da78}"/>
      <!-- Windows 10 and 11 -->
      <supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>
    </application>
  </compatibility>
  <application xmlns="urn:schemas-microsoft-com:asm.v3">
    <windowsSettings>
@settings@    </windowsSettings>
  </application>
</assembly>
]])
  if(MSVC)
    # Visual Studio's linker embeds a manifest given as a source (untried).
    target_sources(${target} PRIVATE "${manifest}")
  else()
    # Resource 1 of type 24 (RT_MANIFEST) is the one Windows reads for a program.
    set(script "${CMAKE_CURRENT_BINARY_DIR}/${target}_manifest.rc")
    file(CONFIGURE OUTPUT "${script}" @ONLY CONTENT "1 24 \"@manifest@\"\n")
    target_sources(${target} PRIVATE "${script}")
    set_source_files_properties("${script}" PROPERTIES OBJECT_DEPENDS "${manifest}")
  endif()
endfunction()
