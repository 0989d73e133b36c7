# Read by cpack before it packs. Every time in the package, the files' and
# the archives', is SOURCE_DATE_EPOCH, and the changelog's date comes from
# it too; without one from the environment the package would carry the
# time it was made.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_MORVALET_VERSION_EPOCH}")
endif()
