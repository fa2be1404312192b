# read_version_resource(FILE VERSION_VAR LANGUAGE_VAR): the file version
# ("2.0.0.0") and the language (decimal, "1033") a Windows program's version
# resource carries, read from the program file itself, as Windows Installer
# reads them for its File table. Both are left empty when the file has no
# version resource; the language alone when it lists no translation.
#
# A version resource is a tree of blocks, each starting with three 16-bit
# words (its length, its value's length, its type) and a UTF-16 key, its
# value 32-bit aligned after the key. Only two blocks matter here: the root,
# "VS_VERSION_INFO", whose value is the fixed file information, and the
# "Translation" value, whose first word is the first language the resource
# lists. The resource data is 32-bit aligned in the file, so each value is
# found from the key's offset in the file.

# The first 16-bit aligned offset (in bytes) at or after START (in bytes) at
# which the hex text HEX holds PATTERN (hex), or -1.
function(_version_resource_find hex pattern start out)
  math(EXPR from "${start} * 2")
  string(LENGTH "${hex}" length)
  while(from LESS length)
    string(SUBSTRING "${hex}" ${from} -1 rest)
    string(FIND "${rest}" "${pattern}" index)
    if(index EQUAL -1)
      break()
    endif()
    math(EXPR position "${from} + ${index}")
    math(EXPR odd "${position} % 4")
    if(odd EQUAL 0)
      math(EXPR offset "${position} / 2")
      set(${out} ${offset} PARENT_SCOPE)
      return()
    endif()
    # A match across two 16-bit words: look again one character further.
    math(EXPR from "${position} + 1")
  endwhile()
  set(${out} -1 PARENT_SCOPE)
endfunction()

# The little-endian unsigned number of SIZE bytes at OFFSET in HEX.
function(_version_resource_number hex offset size out)
  math(EXPR at "${offset} * 2")
  math(EXPR digits "${size} * 2")
  string(SUBSTRING "${hex}" ${at} ${digits} bytes)
  set(big_endian)
  math(EXPR last "${size} - 1")
  foreach(byte RANGE ${last})
    math(EXPR from "${byte} * 2")
    string(SUBSTRING "${bytes}" ${from} 2 pair)
    set(big_endian "${pair}${big_endian}")
  endforeach()
  math(EXPR number "0x${big_endian}")
  set(${out} ${number} PARENT_SCOPE)
endfunction()

# The UTF-16LE hex of an ASCII key with its terminating NUL.
function(_version_resource_key text out)
  string(HEX "${text}" ascii)
  string(REGEX REPLACE "(..)" "\\100" utf16 "${ascii}")
  set(${out} "${utf16}0000" PARENT_SCOPE)
endfunction()

function(read_version_resource file version_var language_var)
  set(${version_var} "" PARENT_SCOPE)
  set(${language_var} "" PARENT_SCOPE)
  file(READ "${file}" hex HEX)

  # The root block and its fixed file information: a signature, a structure
  # version, then the file version as two 32-bit halves.
  _version_resource_key("VS_VERSION_INFO" root_key)
  _version_resource_find("${hex}" "${root_key}" 0 key_offset)
  if(key_offset EQUAL -1)
    return()
  endif()
  math(EXPR fixed "${key_offset} + 32 + (4 - (${key_offset} + 32) % 4) % 4")
  _version_resource_number("${hex}" ${fixed} 4 signature)
  if(NOT signature EQUAL 4277077181) # 0xFEEF04BD
    message(FATAL_ERROR "${file}: the version resource has no fixed file information")
  endif()
  math(EXPR high "${fixed} + 8")
  math(EXPR low "${fixed} + 12")
  _version_resource_number("${hex}" ${high} 4 version_high)
  _version_resource_number("${hex}" ${low} 4 version_low)
  math(EXPR major "${version_high} >> 16")
  math(EXPR minor "${version_high} & 65535")
  math(EXPR build "${version_low} >> 16")
  math(EXPR revision "${version_low} & 65535")
  set(${version_var} "${major}.${minor}.${build}.${revision}" PARENT_SCOPE)

  # The translation list, after the fixed information: a value of 32-bit
  # entries, each a language and a code page.
  _version_resource_key("Translation" translation_key)
  _version_resource_find("${hex}" "${translation_key}" ${fixed} key_offset)
  if(key_offset EQUAL -1)
    return()
  endif()
  math(EXPR value_length_at "${key_offset} - 4")
  _version_resource_number("${hex}" ${value_length_at} 2 value_length)
  if(value_length LESS 4)
    return()
  endif()
  math(EXPR value "${key_offset} + 24 + (4 - (${key_offset} + 24) % 4) % 4")
  _version_resource_number("${hex}" ${value} 2 language)
  set(${language_var} ${language} PARENT_SCOPE)
endfunction()
