# Makes the source tarball OUTPUT of the commit checked out in SOURCE,
# its files under NAME/: `git archive`, so that only what is committed
# ships, each file with the commit's time, and gzip -n, so that one
# commit always gives the same bytes. Refused outside a git checkout and
# while tracked files have changes not committed: those would ship under
# the commit's version and time without being in it.
# Usage: cmake -DGIT=git -DGZIP=gzip -DSOURCE=... -DNAME=... -DOUTPUT=...
#        -P KestrelSourceTarball.cmake
if(NOT GIT)
  message(FATAL_ERROR "No source tarball: it is made from a git commit, "
                      "and git was not found")
endif()
foreach(var IN ITEMS GZIP SOURCE NAME OUTPUT)
  if(NOT ${var})
    message(FATAL_ERROR "KestrelSourceTarball.cmake: ${var} is not set")
  endif()
endforeach()

execute_process(
  COMMAND ${GIT} status --porcelain --untracked-files=no
  WORKING_DIRECTORY ${SOURCE}
  RESULT_VARIABLE failed
  OUTPUT_VARIABLE changed
  ERROR_VARIABLE why)
if(failed)
  message(FATAL_ERROR "No source tarball: it is made from a git commit, "
                      "and git cannot read ${SOURCE}: ${why}")
endif()
if(NOT changed STREQUAL "")
  message(
    FATAL_ERROR
      "No source tarball: these files have changes not committed, "
      "and the tarball holds only the last commit:\n${changed}"
      "Commit them (or stash them) first.")
endif()

set(tar ${OUTPUT}.tar)
execute_process(
  COMMAND ${GIT} archive --format=tar --prefix=${NAME}/ --output=${tar} HEAD
  WORKING_DIRECTORY ${SOURCE} COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${GZIP} -9n -c ${tar}
                OUTPUT_FILE ${OUTPUT}.new COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${tar})
file(RENAME ${OUTPUT}.new ${OUTPUT})
message(STATUS "Source tarball: ${OUTPUT}")
