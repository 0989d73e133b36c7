# The Debian package, built by cpack from what `cmake --install` lays out.
# Name, version and summary come from project(), so the version is written
# down once. On Windows it is a zip instead,
# morvalet-VERSION-win64.zip, whose one folder holds the program and its
# two documents.
#
# The same sources give the same package: every time in it comes from
# SOURCE_DATE_EPOCH, which cpack reads first of all, and a build without
# one gets the version's date.
set(CPACK_PROJECT_CONFIG_FILE "${CMAKE_CURRENT_LIST_DIR}/package_date.cmake")
set(CPACK_MORVALET_VERSION_EPOCH "${MORVALET_VERSION_EPOCH}")

if(WIN32)
  # cpack's own zip holds the files in the order in which the file system
  # lists them; windows_zip.cmake packs cpack's staging copy instead, in
  # the order of their names.
  set(CPACK_GENERATOR External)
  set(CPACK_EXTERNAL_ENABLE_STAGING ON)
  set(CPACK_EXTERNAL_PACKAGE_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/windows_zip.cmake")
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

# cpack's own Debian package takes the modes of its archive's members
# from the umask; debian_package.cmake builds it from cpack's staging copy
# with dpkg-deb instead.
set(CPACK_GENERATOR External)
set(CPACK_EXTERNAL_ENABLE_STAGING ON)
set(CPACK_EXTERNAL_PACKAGE_SCRIPT
    "${CMAKE_CURRENT_LIST_DIR}/debian_package.cmake")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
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

set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

# Debian puts a game in /usr/games with its manual page in section 6, and
# wants the documentation gzipped and the licence in a copyright file. That
# is done on cpack's staging copy, so `cmake --install` keeps its plain
# layout.
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/debian_layout.cmake")
set(CPACK_MORVALET_BINDIR "${CMAKE_INSTALL_BINDIR}")
set(CPACK_MORVALET_DOCDIR "${CMAKE_INSTALL_DOCDIR}")
set(CPACK_MORVALET_MANDIR "${CMAKE_INSTALL_MANDIR}")
set(CPACK_MORVALET_DATADIR "${CMAKE_INSTALL_DATADIR}")

include(CPack)
