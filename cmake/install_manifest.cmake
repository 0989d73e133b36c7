# Run at the end of an install: writes the list of the files it laid out
# into the prefix, as MORVALET_MANIFEST (relative to the prefix), for an
# uninstall to read. The build tree's own install_manifest.txt cannot
# serve: every install rewrites it, cpack's staging installs included, so
# after a package build it names the package's files. The list gives each
# file's final place (without DESTDIR), one to a line, and names itself
# last.
set(manifest "${CMAKE_INSTALL_PREFIX}/${MORVALET_MANIFEST}")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${manifest}")
list(JOIN CMAKE_INSTALL_MANIFEST_FILES "\n" installed)
message(STATUS "Installing: $ENV{DESTDIR}${manifest}")
file(WRITE "$ENV{DESTDIR}${manifest}" "${installed}\n")
