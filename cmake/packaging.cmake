# The Debian package, built by cpack from what `cmake --install` lays out.
# Name, version and summary come from project(), so the version is written
# down once. On Windows it is a zip instead,
# morvalet-VERSION-win64.zip, whose one folder holds the program and its
# two documents.
if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_STRIP_FILES ON)
  # CPack itself names a MinGW build win32 whatever its width.
  if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(CPACK_SYSTEM_NAME win64)
  else()
    set(CPACK_SYSTEM_NAME win32)
  endif()
  include(CPack)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VENDOR "the Morvalet authors")
set(CPACK_PACKAGE_CONTACT "Morvalet developers <morvalet@morvalet.invalid>")
set(CPACK_PACKAGE_DESCRIPTION
    "Morvalet prints one short joke and exits, which makes it a greeting for
a login script. The jokes are built into the program: it reads no file,
no setting and no input.

An optional number from 1 to 15 prints the joke in one of fifteen
colours of the PC text mode, by means of ANSI escape sequences. Runs
started in the same second print the same joke, and every run exits
with status 0.")
set(CPACK_RESOURCE_FILE_LICENSE "${PROJECT_SOURCE_DIR}/LICENSE")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

# Debian puts a game in /usr/games with its manual page in section 6, and
# wants the documentation gzipped and the licence in a copyright file. That
# is done on cpack's staging copy, so `cmake --install` keeps its plain
# layout.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/debian_layout.cmake")
set(CPACK_MORVALET_BINDIR "${CMAKE_INSTALL_BINDIR}")
set(CPACK_MORVALET_DOCDIR "${CMAKE_INSTALL_DOCDIR}")
set(CPACK_MORVALET_MANDIR "${CMAKE_INSTALL_MANDIR}")
set(CPACK_MORVALET_DATADIR "${CMAKE_INSTALL_DATADIR}")

# The same sources give the same package: cpack stamps every time in it
# with SOURCE_DATE_EPOCH, so a build without one gets the version's date.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/package_date.cmake")
set(CPACK_MORVALET_VERSION_EPOCH "${MORVALET_VERSION_EPOCH}")

include(CPack)
