# The assembler runs while the program is built, so a cross build needs it
# for the build machine, not for the target: the project is configured
# once more in a tree of its own with the build machine's compiler, and of
# that tree only morvalet-assemble is built. The cross build then runs it
# as an imported program, with no emulator.
include(ExternalProject)

set(MORVALET_HOST_CXX_COMPILER
    c++
    CACHE STRING "The build machine's C++ compiler, for the build-time assembler")

set(host_build "${CMAKE_CURRENT_BINARY_DIR}/host")
set(host_assembler "${host_build}/tools/morvalet-assemble")
ExternalProject_Add(
  host_assembler
  SOURCE_DIR "${PROJECT_SOURCE_DIR}"
  BINARY_DIR "${host_build}"
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release
             -DCMAKE_CXX_COMPILER=${MORVALET_HOST_CXX_COMPILER}
             -DMORVALET_WERROR=${MORVALET_WERROR}
             -DBUILD_TESTING=OFF
             -DMORVALET_BENCHMARKS=OFF
  BUILD_COMMAND ${CMAKE_COMMAND} --build <BINARY_DIR> --target morvalet-assemble
  # Always handed to the host tree's own build, which knows when the
  # assembler's sources changed.
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS "${host_assembler}"
  INSTALL_COMMAND "")

add_executable(morvalet-assemble IMPORTED GLOBAL)
set_target_properties(morvalet-assemble PROPERTIES IMPORTED_LOCATION
                                                   "${host_assembler}")
# Ninja learns from the byproduct which step makes the file; Makefiles do
# not, so whatever uses the assembler waits for the host tree by name.
add_dependencies(morvalet-assemble host_assembler)
