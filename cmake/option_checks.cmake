# Mixes of options that cannot work stop here, at configure, rather than
# in the compiler or the linker much later; a mix that can work gets what
# it lacks.

if(MORVALET_FUZZ AND NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  message(
    FATAL_ERROR
      "MORVALET_FUZZ needs clang++, which brings libFuzzer, but the C++ "
      "compiler is ${CMAKE_CXX_COMPILER} (${CMAKE_CXX_COMPILER_ID}). "
      "Configure a fresh build tree with -DCMAKE_CXX_COMPILER=clang++, or "
      "use the preset fuzz; or turn fuzzing off with -DMORVALET_FUZZ=OFF.")
endif()

# The fuzz targets learn only from code built with libFuzzer's coverage
# hooks, so every library they link must have them.
if(MORVALET_FUZZ)
  string(REPLACE "," ";" sanitizers "${MORVALET_SANITIZE}")
  if(NOT "fuzzer-no-link" IN_LIST sanitizers)
    list(PREPEND sanitizers fuzzer-no-link)
    list(JOIN sanitizers "," MORVALET_SANITIZE)
  endif()
endif()

if(MORVALET_STATIC AND MORVALET_SANITIZE)
  message(
    FATAL_ERROR
      "MORVALET_STATIC and MORVALET_SANITIZE (${MORVALET_SANITIZE}) cannot "
      "go together: the sanitizers' runtimes do not link statically. Turn "
      "one of them off, with -DMORVALET_STATIC=OFF or -DMORVALET_SANITIZE=.")
endif()

# The tests run on the build machine, or under wine for Windows; a program
# for any other system has nowhere to run.
if(BUILD_TESTING
   AND CMAKE_CROSSCOMPILING
   AND NOT WIN32)
  message(
    FATAL_ERROR
      "BUILD_TESTING cannot be used in a cross build for "
      "${CMAKE_SYSTEM_NAME}: its tests cannot run on this machine. Configure "
      "with -DBUILD_TESTING=OFF to build the program alone.")
endif()
