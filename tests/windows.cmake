# The Windows build's tests. The program's own tests, with the line ends
# of a text-mode stream, and the unit tests that need nothing of POSIX run
# under wine, through the cross-compiling emulator; the checks of the
# binary and of the zip run on the build machine. Debian has no MinGW
# build of GoogleTest, so it is built here from its packaged sources.
include(GoogleTest)

set(MORVALET_GTEST_SOURCE_DIR
    /usr/src/googletest/googletest
    CACHE PATH "GoogleTest's sources, built for Windows with the tests")
add_subdirectory("${MORVALET_GTEST_SOURCE_DIR}" googletest EXCLUDE_FROM_ALL)
# The framework and the tests' own code run for a few seconds only, and
# build in little more than half the time without optimisation; the code
# under test keeps the flags it ships with.
target_compile_options(gtest PRIVATE -O0)
target_compile_options(gtest_main PRIVATE -O0)

add_executable(
  morvalet_tests
  command_line_test.cpp
  entry_block_test.cpp
  program_test.cpp
  run_program_windows.cpp
  selection_test.cpp
  windows_console_test.cpp)
target_link_libraries(
  morvalet_tests PRIVATE morvalet_front morvalet_assembly morvalet_warnings
                         GTest::gtest_main)
target_compile_options(morvalet_tests PRIVATE -O0)
# Static, like the program, so that the wine prefix needs none of the
# compiler's DLLs.
target_link_options(morvalet_tests PRIVATE -static)
# wine shows the build machine's root directory as drive Z:.
target_compile_definitions(
  morvalet_tests PRIVATE MORVALET_BINARY="Z:$<TARGET_FILE:morvalet>"
                         MORVALET_TEXTS_DIR="Z:${MORVALET_TEXTS}")
add_dependencies(morvalet_tests morvalet)
# Found in the sources, so that the build runs nothing under wine.
gtest_add_tests(
  TARGET morvalet_tests
  SOURCES command_line_test.cpp entry_block_test.cpp program_test.cpp
          selection_test.cpp
  TEST_LIST wine_tests)
# The console's tests need a console, which wine gives a program that runs
# on a terminal: script(1) lends them a pseudo-terminal.
add_test(NAME program_leaves_the_console_mode_as_it_was
         COMMAND
           ${CMAKE_COMMAND} -E env
           "MORVALET_CONSOLE_TESTS=$<TARGET_FILE:morvalet_tests>" script -qec
           "${CMAKE_CROSSCOMPILING_EMULATOR} \"$MORVALET_CONSOLE_TESTS\" --gtest_filter=*Console.* --gtest_color=no"
           /dev/null)
set_tests_properties(program_leaves_the_console_mode_as_it_was
                     PROPERTIES FAIL_REGULAR_EXPRESSION "0 tests from 0 test suites ran")
list(APPEND wine_tests program_leaves_the_console_mode_as_it_was)

add_test(NAME program_writes_its_output_in_one_piece
         COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/check-one-write"
                 $<TARGET_FILE:morvalet> wine)
list(APPEND wine_tests program_writes_its_output_in_one_piece)

# Every run of wine here shares one prefix in the build tree, made by its
# first start, and one persistent wineserver, which the fixture starts
# before the first of these tests and stops after the last.
set(wine_prefix "${CMAKE_CURRENT_BINARY_DIR}/wine")
add_test(NAME wine_server_start COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/wine-server"
                                        start "${wine_prefix}")
add_test(NAME wine_server_stop COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/wine-server"
                                       stop "${wine_prefix}")
set_tests_properties(wine_server_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_server_stop PROPERTIES FIXTURES_CLEANUP wine)
set_tests_properties(
  ${wine_tests} PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT
                           "WINEPREFIX=${wine_prefix};WINEDEBUG=-all")

# Linked statically, the program needs only what every Windows has.
add_test(
  NAME program_imports_only_system_dlls
  COMMAND
    sh -c
    "dlls=$(\"$1\" -p \"$2\" | sed -n 's/^[[:space:]]*DLL Name: //p' | sort | tr '\\n' ' ') && test \"$dlls\" = 'KERNEL32.dll msvcrt.dll '"
    sh "${CMAKE_OBJDUMP}" $<TARGET_FILE:morvalet>)

# Windows loads the program at a random address anywhere in the 64-bit
# space and runs nothing from its data, by the flags in its header.
add_test(
  NAME program_asks_for_address_randomisation_and_no_execute
  COMMAND
    sh -c
    "flags=$(\"$1\" -p \"$2\" | sed -n '/^DllCharacteristics/,/^[^[:space:]]/s/^[[:space:]]\\{1,\\}\\([A-Z_]\\{1,\\}\\)$/\\1/p') && for flag in DYNAMIC_BASE HIGH_ENTROPY_VA NX_COMPAT; do echo \"$flags\" | grep -qx $flag || { echo \"no $flag in: $flags\"; exit 1; }; done"
    sh "${CMAKE_OBJDUMP}" $<TARGET_FILE:morvalet>)

add_test(NAME zip_holds_the_program_and_its_documents
         COMMAND "${CMAKE_CURRENT_SOURCE_DIR}/check-zip" "${PROJECT_BINARY_DIR}"
                 "${CMAKE_CURRENT_BINARY_DIR}/package" "${PROJECT_VERSION}"
                 "${PROJECT_SOURCE_DIR}")
