# Run by CPack once the files are installed in its staging directory and before it packs them:
# with SOURCE_DATE_EPOCH set (scripts/release.sh sets it to the last commit's time), every file
# and directory gets that time, so that the package does not depend on when it was built.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  return()
endif()
execute_process(
  COMMAND find ${CPACK_TEMPORARY_INSTALL_DIRECTORY} -exec touch -h -d @$ENV{SOURCE_DATE_EPOCH} {} +
  COMMAND_ERROR_IS_FATAL ANY)
