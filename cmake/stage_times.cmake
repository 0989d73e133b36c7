# Included by the package scripts: dates every file and folder of the
# staging folder STAGING to SOURCE_DATE_EPOCH (set by package_date.cmake),
# so that what the package holds carries the build's time rather than
# the times at which its files were made or copied.
function(date_staged_files staging)
  file(GLOB_RECURSE staged LIST_DIRECTORIES true "${staging}/*")
  execute_process(COMMAND touch -h -d "@$ENV{SOURCE_DATE_EPOCH}" "${staging}"
                          ${staged} COMMAND_ERROR_IS_FATAL ANY)
endfunction()
