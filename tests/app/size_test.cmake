# Fails when PROGRAM is larger than LIMIT bytes, naming both.
if(NOT EXISTS "${PROGRAM}")
  message(FATAL_ERROR "${PROGRAM} has not been built")
endif()
file(SIZE "${PROGRAM}" size)
if(size GREATER LIMIT)
  message(FATAL_ERROR "${PROGRAM} is ${size} bytes, above its limit of ${LIMIT}")
endif()
message(STATUS "${PROGRAM}: ${size} bytes, within ${LIMIT}")
