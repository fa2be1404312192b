# Short (8.3) names for a package's files, folders and shortcuts. Windows
# Installer's Filename columns (File.FileName, Directory.DefaultDir,
# Shortcut.Name) hold "short|long" wherever the long name is not itself a
# valid 8.3 name: its validation (ICE03) asks for it, and an install onto a
# volume without long names, or with SHORTFILENAMES set, uses the short one.
# wixl writes the long name alone.

# Characters an 8.3 name may hold besides letters and digits.
set(_short_name_extra_characters "!#$%&'(){}@^_`~-")

# is_short_name(NAME OUT): OUT is TRUE when NAME is a valid 8.3 name: one to
# eight characters, then optionally a dot and one to three, none of them a
# space or one of \ ? | > < : / * " + , ; = [ ].
function(is_short_name name out)
  set(valid "[A-Za-z0-9${_short_name_extra_characters}]")
  if(name MATCHES "^${valid}${valid}?${valid}?${valid}?${valid}?${valid}?${valid}?${valid}?(\\.${valid}${valid}?${valid}?)?$")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# short_name(LONG TAKEN OUT): the short name for LONG as Windows makes one:
# the first six valid characters before the last dot, in upper case, "~" and
# the lowest number that no name in the list TAKEN (upper case) has, then
# the first three valid characters after the last dot. Appends it to TAKEN
# in the caller's scope.
function(short_name long taken out)
  string(TOUPPER "${long}" upper)
  set(extension "")
  string(FIND "${upper}" "." dot REVERSE)
  if(dot GREATER 0)
    math(EXPR after "${dot} + 1")
    string(SUBSTRING "${upper}" ${after} -1 extension)
    string(SUBSTRING "${upper}" 0 ${dot} upper)
  endif()
  set(invalid "[^A-Z0-9${_short_name_extra_characters}]")
  string(REGEX REPLACE "${invalid}" "" base "${upper}")
  string(REGEX REPLACE "${invalid}" "" extension "${extension}")
  string(SUBSTRING "${base}" 0 6 base)
  string(SUBSTRING "${extension}" 0 3 extension)
  if(extension)
    set(extension ".${extension}")
  endif()
  foreach(number RANGE 1 9)
    set(candidate "${base}~${number}${extension}")
    if(NOT candidate IN_LIST ${taken})
      list(APPEND ${taken} "${candidate}")
      set(${taken} "${${taken}}" PARENT_SCOPE)
      set(${out} "${candidate}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "short_name: no free short name for ${long}")
endfunction()
