# Run by cpack on its staging copy of the install, before the package is
# made. It turns the plain install into a Debian game: the program in
# games/ with its manual page in section 6, the page and the changelog
# gzipped, the licence as a copyright file in place of LICENSE, and no list
# of installed files, which dpkg keeps itself.

set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(docdir "${root}/${CPACK_MORVALET_DOCDIR}")
set(mandir "${root}/${CPACK_MORVALET_MANDIR}")
string(TOLOWER "${CPACK_PACKAGE_NAME}" package)
set(readable OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

# -n keeps the name and time stamp out of the gzip header, so the same
# input gives the same bytes.
function(gzip_in_place file)
  execute_process(COMMAND gzip -9nf "${file}" COMMAND_ERROR_IS_FATAL ANY)
endfunction()

file(REMOVE_RECURSE "${root}/${CPACK_MORVALET_DATADIR}/${package}")
file(RENAME "${root}/${CPACK_MORVALET_BINDIR}" "${root}/games")

file(RENAME "${mandir}/man1" "${mandir}/man6")
file(READ "${mandir}/man6/morvalet.1" page)
string(REGEX REPLACE "\n\\.TH ([^ ]+) 1 " "\n.TH \\1 6 " page "${page}")
file(WRITE "${mandir}/man6/morvalet.6" "${page}")
file(REMOVE "${mandir}/man6/morvalet.1")
file(CHMOD "${mandir}/man6/morvalet.6" PERMISSIONS ${readable})
gzip_in_place("${mandir}/man6/morvalet.6")

# The licence in the machine-readable copyright format: the holder and
# the terms from LICENSE, the terms indented by one space and each empty
# line written as " .".
file(READ "${docdir}/LICENSE" licence)
string(REGEX MATCH "Copyright \\(c\\) ([^\n]*)" copyright_line "${licence}")
set(holder "${CMAKE_MATCH_1}")
string(FIND "${licence}" "Permission is hereby granted" terms_start)
string(SUBSTRING "${licence}" ${terms_start} -1 terms)
string(STRIP "${terms}" terms)
string(REPLACE "\n\n" "\n.\n" terms "${terms}")
string(REPLACE "\n" "\n " terms "${terms}")
file(
  WRITE "${docdir}/copyright"
  "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${package}

Files: *
Copyright: ${holder}
License: Expat
 ${terms}
")
file(REMOVE "${docdir}/LICENSE")

# The package is built straight from the sources, with no Debian revision,
# so its changelog is a single entry for this version. string(TIMESTAMP)
# honours SOURCE_DATE_EPOCH, for a reproducible package.
string(TIMESTAMP built "%a, %d %b %Y %H:%M:%S +0000" UTC)
file(
  WRITE "${docdir}/changelog"
  "${package} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * Version ${CPACK_PACKAGE_VERSION}, packaged by cpack from the sources.

 -- ${CPACK_PACKAGE_CONTACT}  ${built}
")
file(CHMOD "${docdir}/copyright" "${docdir}/changelog" PERMISSIONS ${readable})
gzip_in_place("${docdir}/changelog")
