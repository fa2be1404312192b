# Run by cpack (CPACK_PRE_BUILD_SCRIPTS, cmake/HostprobePackage.cmake) once
# it has installed what it packs into its staging folder: with a certificate
# in the environment (HOSTPROBE_SIGN_PFX and the rest, see scripts/sign.sh)
# signs every program and DLL there, so the archives hold signed files and
# the build tree keeps its own. Without one it changes nothing.
if("$ENV{HOSTPROBE_SIGN_PFX}" STREQUAL "")
  return()
endif()
file(GLOB_RECURSE binaries "${CPACK_TEMPORARY_DIRECTORY}/*.exe" "${CPACK_TEMPORARY_DIRECTORY}/*.dll")
if(NOT binaries)
  return()
endif()
find_program(BASH bash REQUIRED)
execute_process(COMMAND "${BASH}" "${CPACK_HOSTPROBE_SIGN_SCRIPT}" ${binaries} RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Signing the staged programs and DLLs failed (${result})")
endif()
