# The hardening that Debian gives every package of its own (dpkg-buildflags
# with hardening=+all, alike in Debian 12 and 13): morvalet_hardening,
# linked by the program and by the benchmark floor that it is measured
# against. It also decides how a static build links, in
# morvalet_static_linking.
option(MORVALET_HARDENING
       "Harden the program as Debian hardens its packages (Linux)" ON)

add_library(morvalet_hardening INTERFACE)

# The build types of this tree.
function(morvalet_build_types result)
  if(CMAKE_CONFIGURATION_TYPES)
    set(${result} ${CMAKE_CONFIGURATION_TYPES} PARENT_SCOPE)
  else()
    set(${result} ${CMAKE_BUILD_TYPE} PARENT_SCOPE)
  endif()
endfunction()

# Checked string and stdio calls, at the level of Debian's own builds: 2
# in Debian 12 and 13 alike (dpkg's default; 3 is Ubuntu's). glibc checks
# nothing without optimisation, and warns, so only the build types whose
# flags optimise get it; a sanitizer does the checking in a build of its
# own. Where the user's flags name _FORTIFY_SOURCE, theirs is the only
# definition, so that no redefinition warns.
function(morvalet_fortify)
  set(fortify_level 2)
  morvalet_build_types(build_types)
  set(optimised)
  foreach(build_type IN LISTS build_types)
    string(TOUPPER "${build_type}" upper)
    set(flags " ${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${upper}}")
    # The last -O decides.
    string(REGEX MATCHALL " -O[^ ]*" levels "${flags}")
    list(POP_BACK levels level)
    if(level AND NOT level STREQUAL " -O0" AND NOT flags MATCHES
                                               "_FORTIFY_SOURCE")
      list(APPEND optimised "${build_type}")
    endif()
  endforeach()
  if(optimised AND NOT MORVALET_SANITIZE)
    list(JOIN optimised "," optimised)
    target_compile_definitions(
      morvalet_hardening
      INTERFACE $<$<CONFIG:${optimised}>:_FORTIFY_SOURCE=${fortify_level}>)
  endif()
endfunction()

# CMake puts a target's options after CMAKE_<LANG>_FLAGS and
# CMAKE_EXE_LINKER_FLAGS, where CFLAGS, CXXFLAGS and LDFLAGS go, so the
# hardening would win over a user's -fno-stack-protector or -Wl,-z,lazy.
# Those flags are given once more after it, to keep the last word. This
# runs at the end of the top directory, once the benchmarks have enabled C.
function(morvalet_user_flags_last)
  morvalet_build_types(build_types)
  get_property(languages GLOBAL PROPERTY ENABLED_LANGUAGES)
  foreach(variable IN ITEMS CMAKE_C_FLAGS CMAKE_CXX_FLAGS
                            CMAKE_EXE_LINKER_FLAGS)
    if(variable MATCHES "^CMAKE_(C|CXX)_FLAGS$")
      if(NOT CMAKE_MATCH_1 IN_LIST languages)
        continue()
      endif()
      set(wanted "$<COMPILE_LANGUAGE:${CMAKE_MATCH_1}>")
    else()
      set(wanted 1)
    endif()
    set(options "$<${wanted}:SHELL:${${variable}}>")
    foreach(build_type IN LISTS build_types)
      string(TOUPPER "${build_type}" upper)
      set(in_build_type "$<AND:${wanted},$<CONFIG:${build_type}>>")
      list(APPEND options "$<${in_build_type}:SHELL:${${variable}_${upper}}>")
    endforeach()
    if(wanted STREQUAL "1")
      target_link_options(morvalet_hardening INTERFACE ${options})
    else()
      target_compile_options(morvalet_hardening INTERFACE ${options})
    endif()
  endforeach()
endfunction()

set(morvalet_static_linking -static)
if(NOT MORVALET_HARDENING)
  return()
endif()
cmake_language(DEFER CALL morvalet_user_flags_last)

# MinGW's linker marks a program for address randomisation and for a stack
# that does not execute by default; asked for here so that no linker's
# default can take that away.
if(WIN32)
  target_link_options(
    morvalet_hardening INTERFACE LINKER:--dynamicbase LINKER:--high-entropy-va
    LINKER:--nxcompat)
  return()
endif()
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
  return()
endif()

# The program loads at a random address, static or not: gcc makes a static
# program position-independent only when told -static-pie.
set(morvalet_static_linking -static-pie)
target_compile_options(
  morvalet_hardening
  INTERFACE -fPIE -fstack-protector-strong -fstack-clash-protection -Wformat
            -Werror=format-security)
target_link_options(morvalet_hardening INTERFACE
                    $<$<NOT:$<BOOL:${MORVALET_STATIC}>>:-pie> LINKER:-z,relro
                    LINKER:-z,now)
# Control-flow protection is the processor's: Debian asks for it on amd64
# and arm64 only.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
  target_compile_options(morvalet_hardening INTERFACE -fcf-protection)
elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
  target_compile_options(morvalet_hardening
                         INTERFACE -mbranch-protection=standard)
endif()
morvalet_fortify()
