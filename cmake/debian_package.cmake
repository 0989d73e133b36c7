# Run by cpack on its staging copy of the install, once debian_layout.cmake
# has laid it out, to build the Debian package with dpkg-deb, Debian's own
# packer. dpkg-deb gives the archive's members and the control files fixed
# modes and root as their owner, and stores the files in the order of
# their names; this script gives the files and folders their dates and
# the folders their modes (the files have theirs from the install rules),
# and writes the control file. So the package depends on no umask, file
# system order or clock.
include("${CMAKE_CURRENT_LIST_DIR}/stage_times.cmake")

set(root "${CPACK_TEMPORARY_DIRECTORY}")
string(TOLOWER "${CPACK_PACKAGE_NAME}" package)
set(version "${CPACK_PACKAGE_VERSION}")
execute_process(COMMAND dpkg --print-architecture OUTPUT_VARIABLE arch
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE "${root}" "${root}/*")
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${root}" "${root}/*")
list(SORT files)
set(folders "${entries}")
list(REMOVE_ITEM folders ${files})
set(folder_mode OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                WORLD_READ WORLD_EXECUTE)
foreach(folder IN ITEMS "" ${folders})
  file(CHMOD "${root}/${folder}" PERMISSIONS ${folder_mode})
endforeach()

# Installed-Size counts, as dpkg-gencontrol does, a KiB for each folder
# and each file's size in KiB, rounded up.
list(LENGTH folders installed_kib)
set(md5sums "")
foreach(name IN LISTS files)
  file(SIZE "${root}/${name}" size)
  math(EXPR installed_kib "${installed_kib} + (${size} + 1023) / 1024")
  file(MD5 "${root}/${name}" md5)
  string(APPEND md5sums "${md5}  ${name}\n")
endforeach()

# The libraries that the programs link, in dpkg-shlibdeps's words. It
# reads the debian/control of the folder that it runs in, and takes the
# folder that holds DEBIAN for the package's own.
set(control "${root}/DEBIAN")
file(MAKE_DIRECTORY "${control}")
file(WRITE "${root}/debian/control" "")
file(GLOB programs RELATIVE "${root}" "${root}/usr/games/*")
list(TRANSFORM programs PREPEND -e./)
execute_process(
  COMMAND dpkg-shlibdeps -O ${programs}
  WORKING_DIRECTORY "${root}"
  OUTPUT_VARIABLE substvars COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE_RECURSE "${root}/debian")
string(REGEX MATCH "shlibs:Depends=([^\n]*)" depends_line "${substvars}")
set(depends "${CMAKE_MATCH_1}")

# The long description's lines are indented by one space, and an empty
# one is written as " .".
string(STRIP "${CPACK_PACKAGE_DESCRIPTION}" description)
string(REPLACE "\n\n" "\n.\n" description "${description}")
string(REPLACE "\n" "\n " description "${description}")

file(
  WRITE "${control}/control"
  "Package: ${package}
Version: ${version}
Architecture: ${arch}
Maintainer: ${CPACK_PACKAGE_CONTACT}
Installed-Size: ${installed_kib}
Depends: ${depends}
Section: ${CPACK_DEBIAN_PACKAGE_SECTION}
Priority: ${CPACK_DEBIAN_PACKAGE_PRIORITY}
Description: ${CPACK_PACKAGE_DESCRIPTION_SUMMARY}
 ${description}
")
file(WRITE "${control}/md5sums" "${md5sums}")
date_staged_files("${root}")

set(deb "${CPACK_TOPLEVEL_DIRECTORY}/${package}_${version}_${arch}.deb")
execute_process(COMMAND dpkg-deb --root-owner-group --build "${root}" "${deb}"
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES "${deb}")
