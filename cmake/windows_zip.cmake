# Run by cpack on its staging copy of the install, to pack the Windows
# zip: one folder, named as the package, that holds the files in the order
# of their names, each dated SOURCE_DATE_EPOCH, with the mode that its
# install rule gave it. zip stores a file's time as local time, so it runs
# in UTC; -X leaves out the extra fields of owners and of the times of
# last access and change, which no build can set.
include("${CMAKE_CURRENT_LIST_DIR}/stage_times.cmake")

set(folder "${CPACK_PACKAGE_FILE_NAME}")
set(staging "${CPACK_TOPLEVEL_DIRECTORY}/${folder}")
set(zip "${CPACK_TOPLEVEL_DIRECTORY}/${folder}.zip")

date_staged_files("${staging}")
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE
     "${CPACK_TOPLEVEL_DIRECTORY}" "${staging}/*")
list(SORT files)
file(REMOVE "${zip}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env TZ=UTC zip -X -q -9 "${zip}" ${files}
  WORKING_DIRECTORY "${CPACK_TOPLEVEL_DIRECTORY}" COMMAND_ERROR_IS_FATAL ANY)
set(CPACK_EXTERNAL_BUILT_PACKAGES "${zip}")
